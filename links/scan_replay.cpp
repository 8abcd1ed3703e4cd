/*
 * Replays the recorded scan steps in order to settle what finally became of each anchor's entry.
 * An anchor step opens a new result, and later continuations rewrite the entry and fate of the
 * newest one. A map from folded entry text to anchor index tells whose entry a continuation's
 * delete took out.
 */
#include "links/scan_replay.h"

#include <unordered_map>

namespace links {
namespace {

// The duplicate test's equality: ASCII letters folded, every other byte as it is.
std::string foldedKey(std::string_view entry) {
  std::string key(entry);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

StepFate fateOf(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::Short:
      return StepFate::Short;
    case StepOutcome::Duplicate:
      return StepFate::Duplicate;
    case StepOutcome::Added:
      break;
  }
  return StepFate::Kept;
}

class Replayer {
 public:
  ScanReplay run(const std::vector<ScanStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].kind == ScanStep::Kind::Anchor)
        anchor(i, steps[i]);
      else
        continuation(steps[i]);
    }
    return std::move(m_result);
  }

 private:
  void anchor(std::size_t index, const ScanStep& step) {
    m_result.anchors.push_back({index, fateOf(step.outcome), step.entry});
    if (step.outcome == StepOutcome::Added) m_holders[foldedKey(step.entry)] = last();
  }

  void continuation(const ScanStep& step) {
    // Without an anchor there is nothing to continue, and last() would wrap below zero.
    if (m_result.anchors.empty()) return;
    auto& open = m_result.anchors[last()];
    // Must run before open.entry is overwritten, since the removed entry equals the old text.
    if (step.removed) removeEqual(open.entry);
    open.entry = step.entry;
    open.fate = fateOf(step.outcome);
    if (step.outcome == StepOutcome::Added) m_holders[foldedKey(step.entry)] = last();
  }

  // The continuation removed the entry equal to its anchor's: whose was it?
  void removeEqual(const std::string& entry) {
    const auto holder = m_holders.find(foldedKey(entry));
    if (holder == m_holders.end()) {
      // No anchor of this replay added it, so the list held it before.
      ++m_result.earlierRemoved;
      return;
    }
    // If anchors 0 and 1 both built "A", anchor 1 was the duplicate; its continuation removes
    // anchor 0's entry, so 0 becomes Replaced.
    if (holder->second != last()) m_result.anchors[holder->second].fate = StepFate::Replaced;
    m_holders.erase(holder);
  }

  std::size_t last() const { return m_result.anchors.size() - 1; }

  ScanReplay m_result;
  std::unordered_map<std::string, std::size_t> m_holders;  // entry key -> anchors index
};

}  // namespace

ScanReplay ReplaySteps(const std::vector<ScanStep>& steps) { return Replayer().run(steps); }

}  // namespace links
