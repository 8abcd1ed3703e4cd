// One request of a check: a GET of one address on a libcurl easy handle, ended as soon as the
// answer's header is whole, so that no body is read (or decompressed) and a body that never
// ends holds nothing.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "check/check_settings.h"
#include "check/choose_state.h"

namespace check {

class HopRequest {
 public:
  // Throws std::bad_alloc.
  HopRequest();
  ~HopRequest();
  HopRequest(const HopRequest&) = delete;
  HopRequest& operator=(const HopRequest&) = delete;

  // Sets the handle up to ask for url (an address from ParseAskable) for the address numbered
  // item, with every option the checker's politeness and safety ask for. resolve: the
  // --resolve list, kept by the caller while the request runs. Throws std::bad_alloc.
  void Prepare(const std::string& url, std::size_t item, const CheckSettings& settings,
               curl_slist* resolve);

  CURL* Easy() const { return m_easy; }
  std::size_t Item() const { return m_item; }

  // Once the transfer ended with code: the hop, its answer where the header came whole, the
  // failure otherwise.
  Hop Finish(CURLcode code) const;
  // libcurl's words for the failure, when there was one.
  std::string FailureText(CURLcode code) const;
  // What the answer's Retry-After asked for; zero without one.
  std::chrono::seconds RetryAfter() const { return m_retryAfter; }

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  void TakeAnswer();

  CURL* m_easy;
  std::size_t m_item = 0;
  std::string m_url;
  bool m_answered = false;
  int m_status = 0;
  std::string m_location;
  std::chrono::seconds m_retryAfter{};
  char m_error[CURL_ERROR_SIZE] = {};
};

}  // namespace check
