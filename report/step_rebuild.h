// The steps of an import made again, with their entries, while the report reads the file: the
// lines that had steps are kept as the line reader delivers them (their first 255 bytes, up to
// the CR or a 0x1A), then scanned once more against a list that answers every search as the
// import's list did. The import so records no entry at all, and the report still gets each
// one byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/import_record.h"
#include "report/line_tally.h"

namespace report {

class StepRebuild {
 public:
  explicit StepRebuild(const ImportRecord& record);

  // The file's next bytes, from offset base; tally must have been fed them already.
  void Feed(std::string_view bytes, std::uint64_t base, const LineTally& tally);
  // Once every byte is fed: the import's steps with their entries (a record that keeps them),
  // or nothing when the lines no longer give the steps the import recorded.
  std::optional<ImportRecord> Finish() const;

 private:
  struct Line {
    int number = 0;
    std::string bytes;
    bool started = false;
    bool done = false;
  };

  const ImportRecord& m_record;
  std::vector<Line> m_lines;  // the lines with steps, in order
  std::size_t m_next = 0;     // the first line not yet done
};

}  // namespace report
