/*
 * Splits the entries between two stores: a libcurl list of those handed on, and a set of
 * lower-case "host:port" keys for those that end right at their second colon, which MapsToNothing
 * looks up.
 */
#include "check/resolve_list.h"

#include <new>

namespace check {
namespace {

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

ResolveList::ResolveList(const std::vector<std::string>& entries) {
  curl_slist* list = nullptr;
  for (const std::string& entry : entries) {
    const std::size_t first = entry.find(':');
    const std::size_t second = first == std::string::npos ? first : entry.find(':', first + 1);
    if (second != std::string::npos && second + 1 == entry.size()) {
      m_nowhere.insert(Lowered(entry.substr(0, second)));
      continue;
    }
    // A failed append returns null and leaves the old list allocated, so list keeps its value
    // until then.
    curl_slist* const longer = curl_slist_append(list, entry.c_str());
    if (!longer) {
      curl_slist_free_all(list);
      throw std::bad_alloc();
    }
    list = longer;
  }
  m_mapped.reset(list);
}

bool ResolveList::MapsToNothing(const std::string& host, long port) const {
  return !m_nowhere.empty() && m_nowhere.count(host + ":" + std::to_string(port)) == 1;
}

}  // namespace check
