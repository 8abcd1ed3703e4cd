/*
 * Builds a fresh list by adding each chosen entry's text together with its facts.
 */
#include "links/entry_subset.h"

namespace links {

MemoryLinkList EntrySubset(const LinkList& list, const std::vector<int>& positions) {
  MemoryLinkList subset;
  for (const int p : positions) subset.AddEntry(list.EntryAt(p), list.FactsAt(p));
  return subset;
}

}  // namespace links
