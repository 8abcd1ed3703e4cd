// What one import of one file did, kept so that its report can be built later: the path as
// given, how the import ended, which file it read, and one small step per anchor and per title
// continuation that the scan met. Recording costs one copy of the step's entry; nothing else
// grows with the file. The entries are kept end to end in one string, so a step costs no
// allocation of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "links/file_identity.h"

namespace links {

// What became of the entry that a step built.
enum class StepOutcome : std::uint8_t {
  Added,      // the list gained it
  Duplicate,  // the list already held an equal entry (FindEntry found one)
  Short,      // its URL has fewer than 10 bytes
};

// One anchor step or continuation step of the scan.
struct ScanStep {
  enum class Kind : std::uint8_t { Anchor, Continuation };

  Kind kind = Kind::Anchor;
  StepOutcome outcome = StepOutcome::Added;
  // Continuation only: its DeleteEntry removed an entry equal to the last anchor's entry.
  bool removed = false;
  // Line number as the line reader counts, from 1.
  int line = 0;
  // Anchor only: 0-based byte position of the opening's "<" in the line (below 255).
  int opening = 0;
  // The entry the anchor step built, or the entry the continuation completed: its place in
  // the record's entry bytes (ImportRecord::Entry gives it).
  std::uint32_t entryOffset = 0;
  std::uint32_t entryLength = 0;
};

class ImportRecord {
 public:
  enum class Outcome : std::uint8_t {
    Running,   // Import has not returned yet
    Imported,  // Import returned
    Failed,    // Import threw; FailureMessage() holds the text the error box shows
    Skipped,   // a dropped file whose path holds no "HTM"; Import never ran
  };

  explicit ImportRecord(std::string path) : m_path(std::move(path)) {}
  // A dropped file that the drop did not import.
  static ImportRecord Skipped(std::string path);

  const std::string& Path() const { return m_path; }
  Outcome outcome() const { return m_outcome; }
  // The exception's what(), without the full stop the error box adds. Empty unless Failed.
  const std::string& FailureMessage() const { return m_failure; }
  // The file as the import opened it first; valid when HasIdentity().
  bool HasIdentity() const { return m_hasIdentity; }
  const FileIdentity& Identity() const { return m_identity; }
  // Lines the scanning pass has scanned to their end; 0 when it scanned none (the counting
  // pass failed). Of a failed import, the line it failed on is not counted.
  int LinesScanned() const { return m_linesScanned; }
  // Entries in the list before and after the import (after: at its end or failure).
  int EntriesBefore() const { return m_entriesBefore; }
  int EntriesAfter() const { return m_entriesAfter; }
  // In the order the scan made them.
  const std::vector<ScanStep>& Steps() const { return m_steps; }
  // The entry a step of this record built; valid as long as the record.
  std::string_view Entry(const ScanStep& step) const {
    return std::string_view(m_entries).substr(step.entryOffset, step.entryLength);
  }

  // Called by Import, in this order: Started, Opened, then per line the line's steps (each once
  // the list has done what it records) and LineScanned, then Finished or Failed.
  void Started(int entriesBefore);
  void Opened(const FileIdentity& identity);
  // The file has this many lines: room for the steps of an anchor a line.
  void Reserve(int lines);
  void LineScanned(int line) { m_linesScanned = line; }
  void AnchorStep(int line, int opening, std::string_view entry, StepOutcome outcome);
  void ContinuationStep(int line, bool removed, std::string_view entry, StepOutcome outcome);
  void Finished(int entriesAfter);
  void Failed(std::string_view message, int entriesAfter);

 private:
  std::string m_path;
  Outcome m_outcome = Outcome::Running;
  std::string m_failure;
  bool m_hasIdentity = false;
  FileIdentity m_identity;
  int m_linesScanned = 0;
  int m_entriesBefore = 0;
  int m_entriesAfter = 0;
  void addStep(ScanStep step, std::string_view entry);

  std::vector<ScanStep> m_steps;
  std::string m_entries;
};

}  // namespace links
