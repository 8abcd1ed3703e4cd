#include "report/step_fates.h"

#include <algorithm>
#include <unordered_map>

#include "links/entry_order.h"

namespace report {
namespace {

// The list's own duplicate test.
struct EntryHash {
  std::size_t operator()(std::string_view entry) const noexcept { return links::EntryHash(entry); }
};
struct SameEntry {
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    return links::SameEntry(a, b);
  }
};

class Follower {
 public:
  explicit Follower(const ImportRecord& steps) : m_steps(steps) {}

  StepFates run() {
    const auto& steps = m_steps.Steps();
    m_result.anchors.reserve(steps.size());
    m_holders.reserve(steps.size());
    for (const auto& step : steps) {
      if (step.kind == ScanStep::Kind::Anchor)
        anchor(step);
      else
        continuation(step);
    }
    m_result.kept = static_cast<int>(
        std::count_if(m_result.anchors.begin(), m_result.anchors.end(), [](const StepFate& f) {
          return f.outcome == StepOutcome::Added && !f.replaced;
        }));
    return std::move(m_result);
  }

 private:
  void anchor(const ScanStep& step) {
    const auto entry = m_steps.Entry(step);
    m_result.anchors.push_back({step.outcome, false, entry});
    if (step.outcome == StepOutcome::Added) m_holders[entry] = last();
  }

  void continuation(const ScanStep& step) {
    if (m_result.anchors.empty()) return;
    auto& open = m_result.anchors[last()];
    if (step.removed) removeEqual(open.entry);
    open.entry = m_steps.Entry(step);
    open.outcome = step.outcome;
    if (step.outcome == StepOutcome::Added) m_holders[open.entry] = last();
  }

  // The continuation removed the entry equal to its anchor's: whose was it?
  void removeEqual(std::string_view entry) {
    const auto holder = m_holders.find(entry);
    if (holder == m_holders.end()) {
      ++m_result.earlierRemoved;
      return;
    }
    if (holder->second != last()) m_result.anchors[holder->second].replaced = true;
    m_holders.erase(holder);
  }

  std::size_t last() const { return m_result.anchors.size() - 1; }

  const ImportRecord& m_steps;
  StepFates m_result;
  // The entries this file holds in the list, by the anchor that holds each.
  std::unordered_map<std::string_view, std::size_t, EntryHash, SameEntry> m_holders;
};

}  // namespace

StepFates FatesOf(const ImportRecord& steps) { return Follower(steps).run(); }

}  // namespace report
