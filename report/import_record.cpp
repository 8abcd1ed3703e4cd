/*
 * Gathers what an import tells through its sink calls, for the report to read later. Started,
 * Finished and Failed move the outcome along; anchor and continuation steps both go through
 * AddStep, while an HTML import appends bare outcomes.
 */
#include "report/import_record.h"

#include <sys/stat.h>

#include "links/errors.h"

namespace report {

ImportRecord ImportRecord::Skipped(std::string path) {
  ImportRecord record(std::move(path));
  // No import will call this record, so it would otherwise stay Running.
  record.m_outcome = Outcome::Skipped;
  return record;
}

ImportRecord ImportRecord::AsHtml(std::string path) {
  ImportRecord record(std::move(path));
  record.m_readAsHtml = true;
  return record;
}

bool ImportRecord::FailedOnFullList() const {
  return m_outcome == Outcome::Failed && m_cause == links::FailureCause::OutOfResources;
}

// Until Opened has run, m_identity is only a default, hence the flag is tested first.
bool ImportRecord::FileStillAsRead() const {
  struct stat now {};
  return m_hasIdentity && ::stat(m_path.c_str(), &now) == 0 && links::IdentityOf(now) == m_identity;
}

void ImportRecord::Anchor(html::HtmlOutcome outcome) { m_htmlOutcomes.push_back(outcome); }

void ImportRecord::Started(int entriesBefore) {
  m_outcome = Outcome::Running;
  m_entriesBefore = entriesBefore;
  // Makes the import's gain read as 0 until Finished or Failed brings the real count.
  m_entriesAfter = entriesBefore;
}

void ImportRecord::Opened(const links::FileIdentity& identity) {
  m_identity = identity;
  m_hasIdentity = true;
}

void ImportRecord::AddStep(ScanStep step, std::string_view entry, std::size_t titleLength) {
  if (m_keepEntries) {
    // The offset must be taken before the append: with 40 bytes kept, a 25-byte entry gets offset
    // 40 and the next one 65. When entries are not kept, offset and length stay 0 and Entry gives
    // an empty view.
    step.entryOffset = static_cast<std::uint32_t>(m_entries.size());
    step.entryLength = static_cast<std::uint32_t>(entry.size());
    step.titleLength = static_cast<std::uint8_t>(titleLength);
    m_entries.append(entry);
  }
  m_steps.push_back(step);
}

void ImportRecord::Reserve(int lines) {
  // Untouched room costs no memory, so a file of few anchors pays for none of it.
  m_steps.reserve(static_cast<std::size_t>(lines));
}

void ImportRecord::AnchorStep(int line, int opening, std::string_view entry,
                              std::size_t titleLength, StepOutcome outcome) {
  AddStep({ScanStep::Kind::Anchor, outcome, false, line, opening}, entry, titleLength);
}

void ImportRecord::ContinuationStep(int line, bool removed, std::string_view entry,
                                    std::size_t titleLength, StepOutcome outcome) {
  AddStep({ScanStep::Kind::Continuation, outcome, removed, line, 0}, entry, titleLength);
}

void ImportRecord::Finished(int entriesAfter) {
  m_outcome = Outcome::Imported;
  m_entriesAfter = entriesAfter;
}

// The message is copied into m_failure, so it may die with the exception. Steps recorded before
// the failure stay.
void ImportRecord::Failed(links::FailureCause cause, std::string_view message, int entriesAfter) {
  m_outcome = Outcome::Failed;
  m_cause = cause;
  m_failure = message;
  m_entriesAfter = entriesAfter;
}

}  // namespace report
