// What the checks of this run found, by address. A result stays with its address for the run,
// whatever becomes of the entries that hold it (Kill, Undo, further imports), and every entry
// with that address shows it; a later check of the address replaces it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_result.h"
#include "links/link_list.h"

namespace app {

class CheckResults {
 public:
  void Keep(std::string address, check::CheckResult result);
  // The result of address, or null when no check has decided it.
  const check::CheckResult* Find(std::string_view address) const;
  // The result of the address of list's entry i.
  const check::CheckResult* OfEntry(const links::LinkList& list, int i) const;
  bool empty() const { return m_results.empty(); }
  std::size_t size() const { return m_results.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>()(text);
    }
  };
  std::unordered_map<std::string, check::CheckResult, Hash, std::equal_to<>> m_results;
};

// The addresses a check of these positions asks for (all entries when positions is empty), in
// list order, each once.
std::vector<std::string> AddressesToCheck(const links::LinkList& list,
                                          const std::vector<int>& positions);

// The positions, ascending, of the entries whose result is broken (check::IsBroken), or moved.
std::vector<int> BrokenEntries(const links::LinkList& list, const CheckResults& results);
std::vector<int> MovedEntries(const links::LinkList& list, const CheckResults& results);

}  // namespace app
