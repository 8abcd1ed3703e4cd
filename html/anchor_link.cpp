/*
 * Turns one parsed anchor into the URL and title for a list entry, or into the reason it gives
 * none. AddressOf trims the href, takes it as absolute or resolves it against the page's base,
 * then encodes, trims and measures the result. EntryTitleOf needs that address, because the URL's
 * length decides how many bytes TitleOf may keep. No state is held between calls.
 */
#include "html/anchor_link.h"

#include <algorithm>

#include "html/uri_reference.h"
#include "links/anchor_scanner.h"
#include "links/entry.h"

namespace html {
namespace {

constexpr std::size_t MinURLLength = 10;
constexpr std::string_view AsciiWhiteSpace = " \t\n\r\f";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(AsciiWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(AsciiWhiteSpace) - first + 1);
}

bool IsWebScheme(std::string_view scheme) {
  const auto folded = [&](std::string_view lower) {
    // The sizes are compared first because std::equal takes no end for lower and would read past
    // it.
    return scheme.size() == lower.size() &&
           std::equal(scheme.begin(), scheme.end(), lower.begin(),
                      [](char c, char l) { return (c | 0x20) == l; });
  };
  return folded("http") || folded("https");
}

bool HoldsControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

LinkAddress Refused(HtmlOutcome why) { return {{}, false, why}; }

// U+FFFD stands where the page's bytes were no character (page_encoding.h); the address keeps
// it as a browser sends it, percent-encoded, and no "?" in its place begins a query.
void EncodeReplacements(std::string& url) {
  constexpr std::string_view Replacement = "\xEF\xBF\xBD";
  constexpr std::string_view Encoded = "%EF%BF%BD";
  for (auto at = url.find(Replacement); at != std::string::npos;
       at = url.find(Replacement, at + Encoded.size()))
    url.replace(at, Replacement.size(), Encoded);
}

}  // namespace

LinkAddress AddressOf(const ParsedAnchor& anchor, TextBytes text) {
  const auto href = Trimmed(anchor.href);
  // Tested after trimming, so a line feed around the href does no harm, while one inside refuses
  // even a relative href as Scheme, not Relative.
  if (HoldsControlByte(href)) return Refused(HtmlOutcome::Scheme);
  std::string url;
  if (const auto scheme = SchemeOf(href); !scheme.empty()) {
    // "http:x" names no host; a browser would guess one.
    if (!IsWebScheme(scheme) || href.substr(scheme.size(), 3) != "://")
      return Refused(HtmlOutcome::Scheme);
    url = href;
  } else {
    if (href.starts_with('#')) return Refused(HtmlOutcome::Scheme);
    const auto base = Trimmed(anchor.base);
    const auto baseScheme = SchemeOf(base);
    if (!IsWebScheme(baseScheme) || base.substr(baseScheme.size(), 3) != "://" ||
        HoldsControlByte(base))
      return Refused(HtmlOutcome::Relative);
    url = ResolveReference(href, base);
  }
  if (text == TextBytes::Utf8) EncodeReplacements(url);
  // Keeps the front of url, so this relies on TrimURL cutting only at the end. The length is
  // measured afterwards, on what the list would hold.
  url.resize(links::TrimURL(url).size());
  if (url.size() < MinURLLength) return Refused(HtmlOutcome::Short);
  return {std::move(url), true, HtmlOutcome::Taken};
}

std::string TitleOf(const ParsedAnchor& anchor, std::size_t room, TextBytes text) {
  std::string_view title = !anchor.text.empty()       ? anchor.text
                           : !anchor.title.empty()    ? anchor.title
                           : !anchor.imageAlt.empty() ? anchor.imageAlt
                                                      : links::UnknownTitle;
  if (title.size() > room) {
    // With room 4, "abc" plus a three-byte character steps back from 4 to 3 and leaves "abc".
    // title[cut] exists because the title is longer than room.
    std::size_t cut = room;
    // A UTF-8 character is cut before its first byte.
    if (text == TextBytes::Utf8)
      while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title = title.substr(0, cut);
  }
  return std::string(title);
}

std::string EntryTitleOf(const ParsedAnchor& anchor, const LinkAddress& address, TextBytes text) {
  // The min keeps the unsigned subtraction from wrapping: a URL longer than most leaves room 0 and
  // an empty title.
  const std::size_t most = links::MaxEntryLength - links::EntrySeparator.size();
  return TitleOf(anchor, most - std::min(address.url.size(), most), text);
}

}  // namespace html
