// Entries of a typical bookmark's length that sort after every imported one, to fill a list up
// to a count: the same fill for the in-process benchmarks and for the probe processes, so that
// their full lists weigh the same.
#pragma once

#include <string>

#include "links/entry.h"
#include "links/link_list.h"

namespace bench {

inline void AddFillerEntries(links::LinkList& list, int count) {
  for (int i = 0; list.EntryCount() < count; ++i) {
    const std::string n = std::to_string(100000 + i);
    list.AddEntry(links::MakeEntry("zz Bookmark number " + n + " of the filled list",
                                   "http://host" + n + ".example/some/path/page.html"));
  }
}

}  // namespace bench
