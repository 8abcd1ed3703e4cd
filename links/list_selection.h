// Which entries of the list a selection command picks: those that repeat an address, and
// those that hold a text. Both give positions, ascending, for whoever shows the list to select,
// or for DeleteEntriesAt (entry_deletion.h).
#pragma once

#include <string_view>
#include <vector>

#include "links/link_list.h"

namespace links {

// The entries whose address (EntryURL of the list) an entry earlier in the list also has,
// compared as the duplicate test compares (SameEntry: the same length, ASCII letters folded).
// Deleting them keeps the first entry of each address.
std::vector<int> RepeatedAddresses(const LinkList& list);

// The entries whose title or address (split where the list says the title ends) holds text,
// ASCII letters folded and every other byte as it is. An empty text picks none.
std::vector<int> MatchingEntries(const LinkList& list, std::string_view text);

}  // namespace links
