// What one import of one file did, kept so that its report can be built later: the path as
// given, how the import ended, which file it read, and one small step per anchor and per title
// continuation that the scan met; nothing else grows with the file. The steps' entries are not
// kept during an import: the report builds them again from the file's lines and the recorded
// outcomes. A record made to keep them holds them end to end in one string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/html_import.h"
#include "links/entry.h"
#include "links/file_identity.h"
#include "links/step_sink.h"

namespace report {

using links::StepOutcome;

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
  // the record's entry bytes (ImportRecord::Entry gives it; 0 and 0 unless the record keeps
  // entries).
  std::uint32_t entryOffset = 0;
  std::uint32_t entryLength = 0;
  // Where the entry's title ends (the scan's titles have at most 253 bytes), kept with it.
  std::uint8_t titleLength = 0;
};

// The record of either import: the old one tells it its steps (links::ImportSink), the HTML
// import one outcome per anchor (html::HtmlImportSink); the rest they tell alike
// (links::ImportLifecycleSink, which both share).
class ImportRecord final : public links::ImportSink, public html::HtmlImportSink {
 public:
  enum class Outcome : std::uint8_t {
    Running,   // Import has not returned yet
    Imported,  // Import returned
    Failed,    // Import threw; FailureMessage() holds the text the error box shows
    Skipped,   // a dropped file whose path holds no "HTM"; Import never ran
  };

  // keepEntries: also keep each step's entry (what the report's rebuild of the steps needs;
  // an import for the report does not).
  explicit ImportRecord(std::string path, bool keepEntries = false)
      : m_path(std::move(path)), m_keepEntries(keepEntries) {}
  // A dropped file that the drop did not import.
  static ImportRecord Skipped(std::string path);
  // A file read by html::ImportHtml.
  static ImportRecord AsHtml(std::string path);

  bool ReadAsHtml() const { return m_readAsHtml; }
  // Read as HTML: what became of each anchor, in document order, up to the one the import
  // ended on.
  const std::vector<html::HtmlOutcome>& HtmlOutcomes() const { return m_htmlOutcomes; }

  const std::string& Path() const { return m_path; }
  Outcome ImportOutcome() const { return m_outcome; }
  // The exception's what(), without the full stop the error box adds. Empty unless Failed.
  const std::string& FailureMessage() const { return m_failure; }
  // What the import failed of; meaningful only when Failed.
  links::FailureCause FailureCause() const { return m_cause; }
  // Failed because the list held its 32767 entries (links::EOutOfResources).
  bool FailedOnFullList() const;
  // The file as the import opened it first; valid when HasIdentity().
  bool HasIdentity() const { return m_hasIdentity; }
  const links::FileIdentity& Identity() const { return m_identity; }
  // The file at Path() is still the one the import opened, by its identity now: no other file,
  // and neither cut, grown nor written to since. False where it cannot be looked at.
  bool FileStillAsRead() const;
  // Lines the scanning pass has scanned to their end; 0 when it scanned none (the counting
  // pass failed). Of a failed import, the line it failed on is not counted.
  int LinesScanned() const { return m_linesScanned; }
  // Entries in the list before and after the import (after: at its end or failure).
  int EntriesBefore() const { return m_entriesBefore; }
  int EntriesAfter() const { return m_entriesAfter; }
  // In the order the scan made them.
  const std::vector<ScanStep>& Steps() const { return m_steps; }
  // The entry a step of this record built, valid as long as the record; empty unless the
  // record keeps entries.
  std::string_view Entry(const ScanStep& step) const {
    return std::string_view(m_entries).substr(step.entryOffset, step.entryLength);
  }
  // Where that entry's title ends; NoSeparator unless the record keeps entries.
  std::size_t TitleLength(const ScanStep& step) const {
    return m_keepEntries ? step.titleLength : links::NoSeparator;
  }

  // Called by Import, in this order: Started, Opened, then per line the line's steps (each once
  // the list has done what it records) and LineScanned, then Finished or Failed.
  void Started(int entriesBefore) override;
  void Opened(const links::FileIdentity& identity) override;
  // The file has this many lines: room for the steps of an anchor a line.
  void Reserve(int lines) override;
  void LineScanned(int line) override { m_linesScanned = line; }
  void AnchorStep(int line, int opening, std::string_view entry, std::size_t titleLength,
                  StepOutcome outcome) override;
  void ContinuationStep(int line, bool removed, std::string_view entry, std::size_t titleLength,
                        StepOutcome outcome) override;
  void Anchor(html::HtmlOutcome outcome) override;
  void Finished(int entriesAfter) override;
  void Failed(links::FailureCause cause, std::string_view message, int entriesAfter) override;

 private:
  std::string m_path;
  bool m_keepEntries = false;
  Outcome m_outcome = Outcome::Running;
  std::string m_failure;
  links::FailureCause m_cause = links::FailureCause::InOut;
  bool m_hasIdentity = false;
  links::FileIdentity m_identity;
  int m_linesScanned = 0;
  int m_entriesBefore = 0;
  int m_entriesAfter = 0;
  void AddStep(ScanStep step, std::string_view entry, std::size_t titleLength);

  std::vector<ScanStep> m_steps;
  bool m_readAsHtml = false;
  std::vector<html::HtmlOutcome> m_htmlOutcomes;
  std::string m_entries;
};

}  // namespace report
