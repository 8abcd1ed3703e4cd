/*
 * Connects the public class to CheckRun: each CheckAll sets up libcurl if needed, then builds a
 * run that lasts for that call. The cancel signal belongs to the checker instead, so Cancel can
 * reach it before a run exists.
 */
#include "check/link_checker.h"

#include <curl/curl.h>

#include <mutex>
#include <new>
#include <stdexcept>

#include "check/check_run.h"

namespace check {
namespace {

// libcurl's own set-up, once for the process, on the first check: nothing before.
void SetUpLibcurl() {
  static std::once_flag once;
  // A throwing call leaves the flag unset, so the next check tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::bad_alloc();
  });
}

}  // namespace

struct LinkChecker::Run : CancelSignal {};

LinkChecker::LinkChecker(CheckSettings settings)
    : m_settings(std::move(settings)), m_run(std::make_unique<Run>()) {}

LinkChecker::~LinkChecker() = default;

void LinkChecker::CheckAll(const std::vector<std::string>& urls,
                           const std::function<void(std::size_t, const CheckResult&)>& onResult) {
  SetUpLibcurl();
  CheckRun run(m_settings, *m_run, onResult);
  run.CheckAll(urls);
}

void LinkChecker::Cancel() { m_run->Cancel(); }

}  // namespace check
