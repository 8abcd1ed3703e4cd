// A part of the list as a list of its own, for saving only the selected entries.
#pragma once

#include <vector>

#include "links/stored_link_list.h"

namespace links {

// The entries at positions (ascending), in list order, with their facts, none selected. Saved as a
// link page or a URL list it gives the bytes the whole list gives when it holds just these entries.
MemoryLinkList EntrySubset(const LinkList& list, const std::vector<int>& positions);

}  // namespace links
