/*
 * Maps addresses to their check results and picks entries of a list by them. AddressesToCheck says
 * what to ask for, Keep stores the answers, and BrokenEntries and MovedEntries then filter the
 * list through OfEntry. An entry reaches its result through its address alone, so positions are
 * worked out anew at each call.
 */
#include "app/link_check/check_results.h"

#include <functional>
#include <unordered_set>
#include <utility>

#include "links/entry.h"

namespace app {
namespace {

std::vector<int> EntriesWhere(const links::LinkList& list, const CheckResults& results,
                              const std::function<bool(check::LinkState)>& wanted) {
  std::vector<int> positions;
  const int count = list.EntryCount();
  for (int i = 0; i < count; ++i) {
    // An entry without a result is skipped, so an unchecked one is neither broken nor moved.
    const check::CheckResult* result = results.OfEntry(list, i);
    if (result != nullptr && wanted(result->state)) positions.push_back(i);
  }
  return positions;
}

}  // namespace

void CheckResults::Keep(std::string address, check::CheckResult result) {
  // The map's elements do not move and a replaced result is assigned in place, so pointers from
  // Find stay good.
  m_results.insert_or_assign(std::move(address), std::move(result));
}

const check::CheckResult* CheckResults::Find(std::string_view address) const {
  const auto found = m_results.find(address);
  return found == m_results.end() ? nullptr : &found->second;
}

const check::CheckResult* CheckResults::OfEntry(const links::LinkList& list, int i) const {
  if (m_results.empty()) return nullptr;
  return Find(links::EntryURL(list, i));
}

std::vector<std::string> AddressesToCheck(const links::LinkList& list,
                                          const std::vector<int>& positions) {
  std::vector<std::string> addresses;
  std::unordered_set<std::string_view> seen;
  const auto take = [&](int i) {
    const std::string_view address = links::EntryURL(list, i);
    // insert reports true only for an address not seen before: A, B, A gives A, B. seen holds
    // views, so the list must not change during the loop.
    if (seen.insert(address).second) addresses.emplace_back(address);
  };
  if (positions.empty()) {
    for (int i = 0; i < list.EntryCount(); ++i) take(i);
  } else {
    for (const int i : positions) take(i);
  }
  return addresses;
}

std::vector<int> BrokenEntries(const links::LinkList& list, const CheckResults& results) {
  return EntriesWhere(list, results, [](check::LinkState state) { return check::IsBroken(state); });
}

std::vector<int> MovedEntries(const links::LinkList& list, const CheckResults& results) {
  return EntriesWhere(list, results,
                      [](check::LinkState state) { return state == check::LinkState::Moved; });
}

}  // namespace app
