// Links > "Replace with Final Address": a selected entry whose address moved for good, to a page
// on the same host, keeps its title and takes the address the check ended at. Nothing else is
// offered: an address that leads to the front page has probably lost its page, and one that
// leads to another host may have been taken over, so the user decides those by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "links/link_list.h"

namespace app {

class CheckResults;

struct FinalAddress {
  int position;             // the entry's, in the list
  std::string entry;        // what takes its place: its title, the separator, the final address
  links::EntryFacts facts;  // the old entry's kind and source, the new title's length
};

// Whether final stands on the host of address (the same name, in any case; scheme and port
// aside: a move from http to https is the commonest of all).
bool SameHost(std::string_view address, std::string_view final);

// The entries at positions (ascending) that the command would change, with their new texts.
std::vector<FinalAddress> ReplaceableMoves(const links::LinkList& list,
                                           const std::vector<int>& positions,
                                           const CheckResults& results);

// Gives each entry its new text, as one change of list: the old entries go, the new ones take
// their places in the order; one that the list holds already is not added twice. Returns the
// new texts. Throws what the list throws.
std::vector<std::string> ReplaceEntries(links::LinkList& list,
                                        const std::vector<FinalAddress>& moves);

}  // namespace app
