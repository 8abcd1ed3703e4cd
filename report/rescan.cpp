#include "report/rescan.h"

#include <algorithm>
#include <string>

#include "links/anchor_scanner.h"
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
  links::EntryFacts FactsAt(int) const override { return {}; }
  int FindEntry(std::string_view) const override {
    if (m_next < m_answers.size()) return m_answers[m_next++];
    m_overrun = true;
    return -1;
  }
  using links::LinkList::AddEntry;
  void AddEntry(std::string_view, const links::EntryFacts&) override {}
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

// Keeps the scan's steps, and where on its line each anchor step stands.
class StepsAgain final : public links::StepSink {
 public:
  explicit StepsAgain(Rescan& rescan) : m_rescan(rescan) {}

  void OnLine(std::uint64_t start, std::string_view text) {
    m_start = start;
    m_text = text;
  }

  void AnchorStep(int line, int opening, std::string_view entry, std::size_t titleLength,
                  StepOutcome outcome) override {
    m_rescan.steps.AnchorStep(line, opening, entry, titleLength, outcome);
    auto rest = m_text.substr(
        std::min(m_text.size(), static_cast<std::size_t>(opening) + links::OpeningSchemeOffset));
    rest = rest.substr(0, std::min(rest.find('"'), rest.size()));
    const std::uint64_t at = m_start + static_cast<std::uint64_t>(opening);
    m_rescan.anchors.push_back({line, at, at + links::OpeningSchemeOffset, rest.size()});
  }

  void ContinuationStep(int line, bool removed, std::string_view entry, std::size_t titleLength,
                        StepOutcome outcome) override {
    m_rescan.steps.ContinuationStep(line, removed, entry, titleLength, outcome);
  }

 private:
  Rescan& m_rescan;
  std::uint64_t m_start = 0;
  std::string_view m_text;
};

bool SameSteps(const std::vector<ScanStep>& a, const std::vector<ScanStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].outcome != b[i].outcome || a[i].removed != b[i].removed ||
        a[i].line != b[i].line || a[i].opening != b[i].opening)
      return false;
  }
  return true;
}

// The import scanned its lines up to its failure; the line it failed on may still hold steps.
int ScannedLines(const ImportRecord& record) {
  const auto& steps = record.Steps();
  return std::max(record.LinesScanned(), steps.empty() ? 0 : steps.back().line);
}

}  // namespace

std::optional<Rescan> RescanLines(const ImportRecord& record, links::LineReader& reader,
                                  FileLines& lines) {
  Rescan rescan;
  rescan.steps.Reserve(static_cast<int>(record.Steps().size()));
  rescan.anchors.reserve(record.Steps().size());
  ReplayedList list(record.Steps());
  StepsAgain sink(rescan);
  links::AnchorScanner scanner(list, &sink);
  lines.Read(reader, ScannedLines(record),
             [&](int line, std::uint64_t start, std::string_view text) {
               sink.OnLine(start, text);
               scanner.ScanLine(text, line);
             });
  if (!list.AllAnswered() || !SameSteps(rescan.steps.Steps(), record.Steps())) return std::nullopt;
  return rescan;
}

}  // namespace report
