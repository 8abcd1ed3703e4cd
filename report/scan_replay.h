// What became of each anchor step of an import, found by replaying its recorded steps: which
// entry a step leaves in the list at the end of the file, and which entries its title
// continuations removed. The list keeps at most one entry of each kind (the scan adds none
// that FindEntry finds), so a removal always takes the one entry equal to it: the step's own,
// another step's of this file, or one from before the file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "report/import_record.h"

namespace report {

enum class StepFate : std::uint8_t {
  Kept,       // its entry (its title continued, where it was) is in the list at the end
  Short,      // its URL is too short
  Duplicate,  // its final entry was in the list already
  Replaced,   // added, then removed by the continuation of a later step's title
};

struct AnchorFate {
  std::size_t step = 0;  // index in ImportRecord::Steps(), an anchor step
  StepFate fate = StepFate::Kept;
  // The final entry (continued, where a continuation followed), in the record's bytes.
  std::string_view entry;
};

struct ScanReplay {
  std::vector<AnchorFate> anchors;  // one per anchor step, in step order
  int earlierRemoved = 0;           // entries from before the file that continuations removed
};

// The result points into record's entries.
ScanReplay ReplaySteps(const ImportRecord& record);

}  // namespace report
