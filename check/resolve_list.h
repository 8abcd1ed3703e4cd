// The --resolve entries as libcurl takes them, and the names mapped to no address at all, which
// libcurl's own list cannot say.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace check {

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

class ResolveList {
 public:
  // entries: "HOST:PORT:ADDRESS[,ADDRESS...]", or "HOST:PORT:" for a name that has no address.
  // An entry without two colons is handed to libcurl as it is, which ignores what it cannot
  // read. Throws std::bad_alloc.
  explicit ResolveList(const std::vector<std::string>& entries);

  // For CURLOPT_RESOLVE; nullptr when there is nothing to map.
  curl_slist* Mapped() const { return m_mapped.get(); }
  // Whether an entry maps host (lower case) and port to nothing.
  bool MapsToNothing(const std::string& host, long port) const;

 private:
  std::unique_ptr<curl_slist, SlistFree> m_mapped;
  std::set<std::string> m_nowhere;  // "host:port"
};

}  // namespace check
