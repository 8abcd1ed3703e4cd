#include "report/step_fates.h"

#include <algorithm>
#include <unordered_map>

#include "links/entry_order.h"

namespace report {
namespace {

class Follower {
 public:
  explicit Follower(const ImportRecord& steps) : m_steps(steps) {}

  StepFates Run() {
    const auto& steps = m_steps.Steps();
    m_result.anchors.reserve(steps.size());
    for (const auto& step : steps) {
      if (step.kind == ScanStep::Kind::Anchor)
        Anchor(step);
      else
        Continuation(step);
    }
    m_result.kept = static_cast<int>(std::count_if(
        m_result.anchors.begin(), m_result.anchors.end(),
        [](const StepFate& f) { return f.outcome == StepOutcome::Added && !f.replaced; }));
    return std::move(m_result);
  }

 private:
  void Anchor(const ScanStep& step) {
    m_result.anchors.push_back(
        {step.outcome, false, m_steps.Entry(step), m_steps.TitleLength(step)});
    Hold(Last());
  }

  void Continuation(const ScanStep& step) {
    if (m_result.anchors.empty()) return;
    auto& open = m_result.anchors[Last()];
    if (step.removed) RemoveEqual(open);
    open.entry = m_steps.Entry(step);
    open.titleLength = m_steps.TitleLength(step);
    open.outcome = step.outcome;
    Hold(Last());
  }

  void Hold(std::size_t anchor) {
    const auto& fate = m_result.anchors[anchor];
    if (m_indexed && fate.outcome == StepOutcome::Added) m_holders[fate.entry] = anchor;
  }

  // Most files never ask whose entry a continuation removed: the index of holders is built at
  // the first question, from the entries the file holds by then.
  void Index() {
    m_indexed = true;
    m_holders.reserve(m_steps.Steps().size());
    for (std::size_t i = 0; i < m_result.anchors.size(); ++i) {
      if (!m_result.anchors[i].replaced) Hold(i);
    }
  }

  // The continuation removed the entry equal to its anchor's: whose was it?
  void RemoveEqual(const StepFate& open) {
    // An entry its anchor added is the only one of its kind, so the removal took that one.
    if (open.outcome == StepOutcome::Added) {
      if (m_indexed) m_holders.erase(open.entry);
      return;
    }
    if (!m_indexed) Index();
    const auto holder = m_holders.find(open.entry);
    if (holder == m_holders.end()) {
      ++m_result.earlierRemoved;
      return;
    }
    if (holder->second != Last()) m_result.anchors[holder->second].replaced = true;
    m_holders.erase(holder);
  }

  std::size_t Last() const { return m_result.anchors.size() - 1; }

  const ImportRecord& m_steps;
  StepFates m_result;
  // The entries this file holds in the list, by the anchor that holds each; once m_indexed.
  bool m_indexed = false;
  // Keyed by the list's own duplicate test.
  std::unordered_map<std::string_view, std::size_t, links::FoldedEntryHash, links::SameEntryEqual>
      m_holders;
};

}  // namespace

StepFates FatesOf(const ImportRecord& steps) { return Follower(steps).Run(); }

}  // namespace report
