/*
 * Resolves a URI reference against a base by splitting both into five parts, choosing each part
 * from one or the other, and joining them again. The parts are views into the caller's strings, so
 * both must outlive the split; new strings are built only for a merged or cleaned path and for the
 * result. The choice goes by the first part the reference has: scheme, then authority, then path.
 */
#include "html/uri_reference.h"

#include <optional>

namespace html {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeChar(char c) {
  return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// An absent part differs from an empty one: "x?" has an empty query and keeps its "?" when joined
// again, "x" has none.
struct Parts {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

// Appendix B's split into the five parts.
Parts Split(std::string_view text) {
  Parts parts;
  if (const auto scheme = SchemeOf(text); !scheme.empty()) {
    parts.scheme = scheme;
    text.remove_prefix(scheme.size() + 1);
  }
  // The order of the cuts matters. The fragment goes first, since it may hold a "?", and the query
  // before the authority and path are read, since it may hold a "/".
  if (const auto hash = text.find('#'); hash != std::string_view::npos) {
    parts.fragment = text.substr(hash + 1);
    text = text.substr(0, hash);
  }
  if (const auto question = text.find('?'); question != std::string_view::npos) {
    parts.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  if (text.starts_with("//")) {
    const auto slash = text.find('/', 2);
    parts.authority = text.substr(2, slash == std::string_view::npos ? text.size() - 2 : slash - 2);
    text.remove_prefix(2 + parts.authority->size());
  }
  parts.path = text;
  return parts;
}

// Section 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // The "/" that ends the ".." stays to begin the next segment, and the last segment leaves
      // output with its own "/". For "/b/c/../g", output goes from "/b/c" back to "/b" and ends as
      // "/b/g". With nothing left to drop, output stays empty.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      const auto last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // Searching from 1 keeps a leading "/" with its segment and takes at least one character, so
      // the loop ends.
      const auto next = input.find('/', 1);
      const auto segment = input.substr(0, next);
      output.append(segment);
      input.remove_prefix(segment.size());
    }
  }
  return output;
}

// Section 5.2.3.
std::string Merge(const Parts& base, std::string_view path) {
  if (base.authority && base.path.empty()) {
    // Appended rather than "/" + path: g++ 12 at -O3 takes that insert for an overlapping copy.
    std::string rooted = "/";
    return rooted.append(path);
  }
  // Everything after the base's last "/" gives way: "/b/c/d" and "g" make "/b/c/g".
  const auto slash = base.path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(base.path.substr(0, slash + 1)) + std::string(path);
}

// Section 5.3.
std::string Recompose(std::string_view scheme, std::optional<std::string_view> authority,
                      std::string_view path, std::optional<std::string_view> query,
                      std::optional<std::string_view> fragment) {
  std::string result(scheme);
  result += ':';
  if (authority) result.append("//").append(*authority);
  result.append(path);
  if (query) result.append("?").append(*query);
  if (fragment) result.append("#").append(*fragment);
  return result;
}

}  // namespace

std::string_view SchemeOf(std::string_view reference) {
  if (reference.empty() || !IsAlpha(reference[0])) return {};
  std::size_t at = 1;
  while (at < reference.size() && IsSchemeChar(reference[at])) ++at;
  // The ":" must directly follow the scheme's characters, so "a/b:c" has no scheme.
  if (at >= reference.size() || reference[at] != ':') return {};
  return reference.substr(0, at);
}

std::string ResolveReference(std::string_view reference, std::string_view base) {
  const Parts r = Split(reference);
  const Parts b = Split(base);
  if (r.scheme)
    return Recompose(*r.scheme, r.authority, RemoveDotSegments(r.path), r.query, r.fragment);
  const std::string_view scheme = b.scheme.value_or(std::string_view{});
  if (r.authority)
    return Recompose(scheme, r.authority, RemoveDotSegments(r.path), r.query, r.fragment);
  // The base's path is taken as it stands, dot segments included. Its query stays only where the
  // reference has none: "#f" keeps it, a lone "?" drops it. The base's fragment is never used.
  if (r.path.empty())
    return Recompose(scheme, b.authority, b.path, r.query ? r.query : b.query, r.fragment);
  const std::string path =
      RemoveDotSegments(r.path.starts_with('/') ? std::string(r.path) : Merge(b, r.path));
  return Recompose(scheme, b.authority, path, r.query, r.fragment);
}

}  // namespace html
