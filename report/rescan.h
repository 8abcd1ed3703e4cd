// The import's scan made again, while the report reads the file's lines: links::LineReader
// delivers them and links::AnchorScanner scans the lines the import scanned, against a list that
// answers every search as the import's list did. So the import records no entry, and the report
// still gets each one byte for byte; lines that no longer give the steps the import recorded
// show that the file changed, before anything else is read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "links/line_reader.h"
#include "report/file_lines.h"
#include "report/import_record.h"

namespace report {

// Where the scan met an anchor, one per anchor step.
struct ScannedAnchor {
  int line = 0;              // from 1
  std::uint64_t offset = 0;  // its opening's "<"
  // The address as the scan read it, from the opening's "http://" up to its closing quote or the
  // line's end (as the reader cut the line).
  std::uint64_t hrefOffset = 0;
  std::uint64_t hrefLength = 0;
};

struct Rescan {
  ImportRecord steps{"", true};        // the import's steps, with their entries
  std::vector<ScannedAnchor> anchors;  // one per anchor step, in step order
};

// Reads every line of reader into lines and scans again those the import scanned. Nothing when
// they no longer give the steps of record. Throws what the reader throws.
std::optional<Rescan> RescanLines(const ImportRecord& record, links::LineReader& reader,
                                  FileLines& lines);

}  // namespace report
