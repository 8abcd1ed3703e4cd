#include "links/entry_deletion.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace links {

// In place: the first runs of the vector are the joined ones, each later run joins the last
// of them where it starts no later than that one ends.
std::vector<EntryRun> JoinRuns(std::vector<EntryRun> runs) {
  const auto byFirst = [](EntryRun a, EntryRun b) { return a.first < b.first; };
  // Positions mostly come in order, and looking costs less than sorting.
  if (!std::is_sorted(runs.begin(), runs.end(), byFirst))
    std::sort(runs.begin(), runs.end(), byFirst);
  std::size_t joined = 0;
  for (const EntryRun run : runs) {
    if (joined > 0 && run.first <= runs[joined - 1].first + runs[joined - 1].count) {
      EntryRun& last = runs[joined - 1];
      last.count = std::max(last.count, run.first + run.count - last.first);
    } else {
      runs[joined++] = run;
    }
  }
  runs.resize(joined);
  return runs;
}

std::vector<EntryRun> RunsOf(const std::vector<int>& positions) {
  std::vector<EntryRun> runs;
  runs.reserve(positions.size());
  for (const int p : positions) runs.push_back({p, 1});
  return JoinRuns(std::move(runs));
}

void DeleteEntriesAt(LinkList& list, const std::vector<int>& positions) {
  const std::vector<EntryRun> runs = RunsOf(positions);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    list.DeleteEntries(run->first, run->count);
}

}  // namespace links
