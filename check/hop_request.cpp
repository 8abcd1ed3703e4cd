#include "check/hop_request.h"

#include <curl/header.h>

#include <new>
#include <string_view>

#include "check/address_parts.h"
#include "check/transfer_failure.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace check {
namespace {

constexpr const char* UserAgent = "Linkfang/" LINKFANG_VERSION;

bool BlankLine(std::string_view line) { return line == "\r\n" || line == "\n"; }

}  // namespace

HopRequest::HopRequest() : m_easy(curl_easy_init()) {
  if (!m_easy) throw std::bad_alloc();
}

HopRequest::~HopRequest() { curl_easy_cleanup(m_easy); }

void HopRequest::Prepare(const std::string& url, std::size_t item, const CheckSettings& settings,
                         curl_slist* resolve) {
  curl_easy_reset(m_easy);
  m_url = url;
  m_item = item;
  m_answered = false;
  m_status = 0;
  m_location.clear();
  m_retryAfter = {};
  m_error[0] = '\0';
  CURL* const e = m_easy;
  curl_easy_setopt(e, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // The checker follows redirects itself, so that it sees every hop.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(settings.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A cancelled check must not wait for a name lookup the system's resolver is still making:
  // the resolver's thread is left to end by itself.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  // Said out loud although they are libcurl's defaults: the system's certificate store, checked;
  // no .netrc; no Accept-Encoding, so that nothing is decompressed; no cookie engine; no referrer.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);
  curl_easy_setopt(e, CURLOPT_AUTOREFERER, 0L);
  curl_easy_setopt(e, CURLOPT_RESOLVE, resolve);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_error);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HopRequest::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HopRequest::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
}

std::size_t HopRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<HopRequest*>(self);
  const std::size_t length = size * count;
  if (!BlankLine(std::string_view(data, length))) return length;
  long status = 0;
  curl_easy_getinfo(request.m_easy, CURLINFO_RESPONSE_CODE, &status);
  // An interim answer (100 Continue, 103 Early Hints) has a header of its own before the real one.
  if (status >= 100 && status <= 199) return length;
  request.TakeAnswer();
  // Ends the transfer: the header is all a check needs.
  return 0;
}

std::size_t HopRequest::OnBody(char*, std::size_t, std::size_t, void* self) {
  // A body before the header's end (HTTP/0.9, which libcurl refuses anyway): the answer so far.
  static_cast<HopRequest*>(self)->TakeAnswer();
  return 0;
}

void HopRequest::TakeAnswer() {
  if (m_answered) return;
  m_answered = true;
  long status = 0;
  curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
  m_status = static_cast<int>(status);
  // libcurl resolves the target only once the transfer is done, which this one never is.
  curl_header* header = nullptr;
  if (curl_easy_header(m_easy, "Location", 0, CURLH_HEADER, -1, &header) == CURLHE_OK)
    m_location = ResolveReference(m_url, header->value);
  curl_off_t wait = 0;
  if (curl_easy_getinfo(m_easy, CURLINFO_RETRY_AFTER, &wait) == CURLE_OK && wait > 0)
    m_retryAfter = std::chrono::seconds(wait);
}

Hop HopRequest::Finish(CURLcode code) const {
  if (m_answered) return {m_url, TransferFailure::None, m_status, m_location};
  return {m_url, FailureOf(code), 0, {}};
}

std::string HopRequest::FailureText(CURLcode code) const {
  return m_error[0] != '\0' ? std::string(m_error) : std::string(curl_easy_strerror(code));
}

}  // namespace check
