// A change to the link list kept so that it can be taken back, and made again: the positions
// it deletes and the entries it adds. It holds only what it changes, and an entry's text only
// while the entry is out of the list; an entry that is in the list is held by its position.
#pragma once

#include <vector>

#include "links/link_list.h"

namespace links {

struct ListChange {
  // Positions to delete, ascending, in the list as it stands when the change is applied.
  std::vector<int> remove;
  // Entries to add, each at its place in the order, with the facts it had.
  std::vector<HeldEntry> add;

  bool empty() const { return remove.empty() && add.empty(); }
};

struct AppliedChange {
  // The change that takes this one back.
  ListChange inverse;
  // Positions, ascending, of the added entries that had been selected when they left.
  std::vector<int> selected;
};

// Deletes change.remove, then adds change.add. The positions must lie in the list and the list
// must be in order, as at the end of any command. Throws what the list throws (EOutOfResources
// for a full list); what was done by then stays done.
AppliedChange ApplyChange(LinkList& list, ListChange change);

// The change that puts back the entries at positions (ascending), before a command deletes them.
ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions);
// The same, with the selected positions (ascending) given, so that no entry's flag is asked:
// a view may answer IsSelected only by a search of its selection.
ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions,
                         const std::vector<int>& selected);

}  // namespace links
