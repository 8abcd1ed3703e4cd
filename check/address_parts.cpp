/*
 * Takes addresses apart and joins them through a libcurl URL handle made afresh for each call.
 * NewUrl makes the handle, Part copies pieces out of it, and the smart pointers free both on every
 * path. A text that libcurl refuses is no error here: it comes back as nothing, or as the
 * reference unchanged.
 */
#include "check/address_parts.h"

#include <curl/curl.h>

#include <memory>
#include <new>

#include "check/choose_state.h"

namespace check {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
  void operator()(char* text) const { curl_free(text); }
};
using Text = std::unique_ptr<char, TextFree>;

// Nothing for a part that is missing or cannot be given. The unique_ptr takes over libcurl's
// buffer before the copy, since making the std::string can throw.
std::optional<std::string> Part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  const CURLUcode code = curl_url_get(url, which, &text, flags);
  if (code == CURLUE_OUT_OF_MEMORY) throw std::bad_alloc();
  if (code != CURLUE_OK) return std::nullopt;
  const Text owned(text);
  return std::string(text);
}

std::unique_ptr<CURLU, UrlFree> NewUrl() {
  std::unique_ptr<CURLU, UrlFree> url(curl_url());
  if (!url) throw std::bad_alloc();
  return url;
}

// Addresses in pages and in Location headers hold blanks and bytes beyond ASCII that browsers
// send escaped.
constexpr unsigned Lenient = CURLU_URLENCODE | CURLU_ALLOW_SPACE;

}  // namespace

std::string ResolveReference(const std::string& base, const std::string& reference) {
  const auto url = NewUrl();
  if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), Lenient) != CURLUE_OK) return reference;
  // A handle that already holds an address resolves a relative one against it: "/b" set over path
  // /x on a.test gives path /b on a.test.
  const CURLUcode set =
      curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), Lenient | CURLU_NON_SUPPORT_SCHEME);
  if (set == CURLUE_OUT_OF_MEMORY) throw std::bad_alloc();
  if (set != CURLUE_OK) return reference;
  return Part(url.get(), CURLUPART_URL).value_or(reference);
}

std::optional<AskableAddress> ParseAskable(const std::string& text) {
  if (!IsHttpAddress(text)) return std::nullopt;
  const auto url = NewUrl();
  const CURLUcode set = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), Lenient);
  if (set == CURLUE_OUT_OF_MEMORY) throw std::bad_alloc();
  if (set != CURLUE_OK) return std::nullopt;
  // Cleared before the whole address is read back, or the user and password would still be in it.
  curl_url_set(url.get(), CURLUPART_USER, nullptr, 0);
  curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0);
  auto asked = Part(url.get(), CURLUPART_URL);
  auto host = Part(url.get(), CURLUPART_HOST);
  auto port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!asked || !host || host->empty() || !port) return std::nullopt;
  for (char& c : *host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The parser has already held the port to digits up to 65535, so stol does not throw here.
  return AskableAddress{std::move(*asked), std::move(*host), std::stol(*port)};
}

}  // namespace check
