// What an import does, told as it happens to whoever keeps a record of it (the import report
// does). The import and the scanner know nothing of that record: they call these and go on,
// so the list, the captions and the failures are the same with a sink or without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "links/file_identity.h"
#include "links/import_lifecycle.h"

namespace links {

// What became of the entry that a step built.
enum class StepOutcome : std::uint8_t {
  Added,      // the list gained it
  Duplicate,  // the list already held an equal entry (FindEntry found one)
  Short,      // its URL has fewer than 10 bytes
};

// The scanner's two kinds of step, each told once the list has done what it records.
class StepSink {
 public:
  // An anchor at 0-based byte `opening` of line `line` (from 1) built `entry`, whose title is
  // its first titleLength bytes.
  virtual void AnchorStep(int line, int opening, std::string_view entry, std::size_t titleLength,
                          StepOutcome outcome) = 0;
  // A title continuation on `line` completed `entry`; `removed`: its DeleteEntry removed an
  // entry equal to the last anchor's entry.
  virtual void ContinuationStep(int line, bool removed, std::string_view entry,
                                std::size_t titleLength, StepOutcome outcome) = 0;

 protected:
  ~StepSink() = default;
};

// One import of one file, in this order: Started, Opened, Reserve, then per line the line's
// steps and LineScanned, then Finished or Failed.
class ImportSink : public StepSink, public virtual ImportLifecycleSink {
 public:
  // The file has this many lines.
  virtual void Reserve(int lines) = 0;
  virtual void LineScanned(int line) = 0;

 protected:
  ~ImportSink() = default;
};

}  // namespace links
