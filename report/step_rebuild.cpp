#include "report/step_rebuild.h"

#include <algorithm>

#include "links/anchor_scanner.h"
#include "links/line_reader.h"
#include "links/link_list.h"

namespace report {
namespace {

// Answers the scan's searches with what the import's list answered, in the same order, and
// takes no entry: an anchor's search found nothing when it added, something when it was a
// duplicate, and a short one searched not at all; a continuation searched first for the entry
// it removed.
class ReplayedList : public links::LinkList {
 public:
  explicit ReplayedList(const std::vector<ScanStep>& steps) {
    for (const auto& step : steps) {
      if (step.kind == ScanStep::Kind::Continuation) m_answers.push_back(step.removed ? 0 : -1);
      if (step.outcome != StepOutcome::Short)
        m_answers.push_back(step.outcome == StepOutcome::Added ? -1 : 0);
    }
  }

  bool AllAnswered() const { return m_next == m_answers.size() && !m_overrun; }

  int EntryCount() const override { return 0; }
  std::string_view EntryAt(int) const override { return {}; }
  int FindEntry(std::string_view) const override {
    if (m_next < m_answers.size()) return m_answers[m_next++];
    m_overrun = true;
    return -1;
  }
  void AddEntry(std::string_view) override {}
  void DeleteEntry(int) override {}
  void DeleteEntries(int, int) override {}
  void ReplaceEntry(int, std::string_view) override {}
  bool IsSelected(int) const override { return false; }
  void ShowURLs(bool) override {}

 private:
  std::vector<int> m_answers;
  mutable std::size_t m_next = 0;
  mutable bool m_overrun = false;
};

bool sameSteps(const std::vector<ScanStep>& a, const std::vector<ScanStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].outcome != b[i].outcome || a[i].removed != b[i].removed ||
        a[i].line != b[i].line || a[i].opening != b[i].opening)
      return false;
  }
  return true;
}

}  // namespace

StepRebuild::StepRebuild(const ImportRecord& record) : m_record(record) {
  for (const auto& step : record.Steps()) {
    if (m_lines.empty() || m_lines.back().number != step.line)
      m_lines.push_back({step.line, {}, false, false});
  }
}

void StepRebuild::Feed(std::string_view bytes, std::uint64_t base, const LineTally& tally) {
  const std::uint64_t end = base + bytes.size();
  while (m_next < m_lines.size()) {
    auto& line = m_lines[m_next];
    if (!line.started) {
      // A start at the end of the bytes may still move past an LF in the next ones.
      const auto start = tally.LineStart(line.number);
      if (!start || *start >= end) return;
      line.started = true;
      line.bytes.clear();
    }
    const std::uint64_t from = *tally.LineStart(line.number) + line.bytes.size();
    const auto rest =
        bytes.substr(static_cast<std::size_t>(from - base), links::MaxLineLength - line.bytes.size());
    const std::size_t stop = std::min(rest.find('\r'), rest.find('\x1A'));
    line.bytes.append(rest.substr(0, stop));
    if (stop == std::string_view::npos && line.bytes.size() < links::MaxLineLength) return;
    line.done = true;
    ++m_next;
  }
}

std::optional<ImportRecord> StepRebuild::Finish() const {
  ImportRecord rebuilt(m_record.Path(), true);
  ReplayedList list(m_record.Steps());
  links::AnchorScanner scanner(list, &rebuilt);
  for (const auto& line : m_lines) scanner.ScanLine(line.bytes, line.number);
  if (!list.AllAnswered() || !sameSteps(rebuilt.Steps(), m_record.Steps())) return std::nullopt;
  return rebuilt;
}

}  // namespace report
