// Deleting entries by position, as Kill, taking back a step and --unique-addresses do: the
// positions go in runs of adjacent ones, each run one DeleteEntries of the list, so that a
// block of thousands costs one call where one a position would cost thousands.
#pragma once

#include <vector>

#include "links/link_list.h"

namespace links {

// The entries from first on, count of them.
struct EntryRun {
  int first;
  int count;

  friend bool operator==(EntryRun, EntryRun) = default;
};

// The fewest runs that cover what runs cover: lowest first, apart from each other. The runs
// come in any order and may overlap or touch.
std::vector<EntryRun> JoinRuns(std::vector<EntryRun> runs);
// The positions as such runs; they come in any order, a position maybe more than once.
std::vector<EntryRun> RunsOf(const std::vector<int>& positions);

// Deletes the entries at positions (as RunsOf takes them), one DeleteEntries a run, the last
// run first, so that those before it keep their positions. Throws what the list throws; the
// runs deleted by then stay deleted.
void DeleteEntriesAt(LinkList& list, const std::vector<int>& positions);

}  // namespace links
