// What became of each anchor step of an import, found by following its steps with their
// entries: the entry a step leaves in the list at the end of the file, and which entries its
// title continuations removed. The list keeps at most one entry of each kind (the scan adds none
// that FindEntry finds), so a removal always takes the one entry equal to it: the step's own,
// another step's of this file, or one from before the file.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "report/import_record.h"

namespace report {

struct StepFate {
  // The outcome of its entry once its title was complete (the continuation's, where one
  // followed) ...
  StepOutcome outcome = StepOutcome::Added;
  // ... and whether the continuation of a later step's title removed that entry again.
  bool replaced = false;
  // The final entry, in the steps' record, and where its title ends.
  std::string_view entry;
  std::size_t titleLength = links::NoSeparator;
};

struct StepFates {
  std::vector<StepFate> anchors;  // one per anchor step, in step order
  int earlierRemoved = 0;         // entries from before the file that continuations removed
  int kept = 0;                   // anchor steps whose entry the list keeps
};

// steps must keep their entries; the result points into them.
StepFates FatesOf(const ImportRecord& steps);

}  // namespace report
