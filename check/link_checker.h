// Checking addresses over HTTP(S), politely: the queue, the limits per host and in all, the
// retry of transient failures, the redirects followed hop by hop. libcurl stays inside.
//
// What every request does: GET, its body abandoned once the headers are in (one request per
// hop, no HEAD first), nothing decompressed, no cookie kept, no credentials sent (user and
// password in an address are dropped), no referrer, the user agent "Linkfang/<version>", the
// certificate verified against the system's store, http and https only, the proxy variables
// libcurl honours (http_proxy, https_proxy, no_proxy, all_proxy). A host that answers 429 or 503
// with Retry-After gets no request for min(Retry-After, 60 s). A timeout, a reset, a 5xx and a
// 429 are asked once more, after every other address; no other failure is. Nothing is sent
// before CheckAll.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "check/check_result.h"
#include "check/check_settings.h"

namespace check {

class LinkChecker {
 public:
  explicit LinkChecker(CheckSettings settings);
  ~LinkChecker();
  LinkChecker(const LinkChecker&) = delete;
  LinkChecker& operator=(const LinkChecker&) = delete;

  // Checks each distinct address of urls once (the same bytes are the same address), all on
  // the calling thread (libcurl's multi interface, no thread per request). onResult is called on
  // that thread once per distinct address as it is decided, with the index in urls of its first
  // occurrence; it must not call CheckAll. Returns when all are decided, or within 1 s of
  // Cancel; the addresses undecided then are given to onResult as NotChecked ("cancelled").
  // Throws std::bad_alloc, and what onResult throws (the check then ends at once).
  void CheckAll(const std::vector<std::string>& urls,
                const std::function<void(std::size_t, const CheckResult&)>& onResult);

  // From any thread, also before CheckAll starts: the running or next CheckAll ends. A
  // LinkChecker once cancelled stays cancelled.
  void Cancel();

 private:
  struct Run;
  CheckSettings m_settings;
  std::unique_ptr<Run> m_run;
};

}  // namespace check
