#include "report/scan_replay.h"

#include <algorithm>
#include <unordered_map>

namespace report {
namespace {

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The duplicate test's equality: ASCII letters folded, every other byte as it is. The hash
// clears bit 0x20 of every byte, which keeps equal entries equal, and reads only the length
// and the last 16 bytes: entries differ mostly in their URL's tail, and a collision costs no
// more than a compare.
struct FoldedHash {
  std::size_t operator()(std::string_view entry) const noexcept {
    std::uint64_t hash = entry.size() * 0x9E3779B97F4A7C15u;
    const std::size_t tail = std::min<std::size_t>(entry.size(), 16);
    for (std::size_t i = entry.size() - tail; i < entry.size(); ++i)
      hash = (hash ^ (static_cast<unsigned char>(entry[i]) & 0xDFu)) * 0x100000001B3u;
    return static_cast<std::size_t>(hash);
  }
};

struct FoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (folded(a[i]) != folded(b[i])) return false;
    }
    return true;
  }
};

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
  explicit Replayer(const ImportRecord& record) : m_record(record) {}

  ScanReplay run() {
    const auto& steps = m_record.Steps();
    m_result.anchors.reserve(steps.size());
    m_holders.reserve(steps.size());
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
    const auto entry = m_record.Entry(step);
    m_result.anchors.push_back({index, fateOf(step.outcome), entry});
    if (step.outcome == StepOutcome::Added) m_holders[entry] = last();
  }

  void continuation(const ScanStep& step) {
    if (m_result.anchors.empty()) return;
    auto& open = m_result.anchors[last()];
    if (step.removed) removeEqual(open.entry);
    open.entry = m_record.Entry(step);
    open.fate = fateOf(step.outcome);
    if (step.outcome == StepOutcome::Added) m_holders[open.entry] = last();
  }

  // The continuation removed the entry equal to its anchor's: whose was it?
  void removeEqual(std::string_view entry) {
    const auto holder = m_holders.find(entry);
    if (holder == m_holders.end()) {
      ++m_result.earlierRemoved;
      return;
    }
    if (holder->second != last()) m_result.anchors[holder->second].fate = StepFate::Replaced;
    m_holders.erase(holder);
  }

  std::size_t last() const { return m_result.anchors.size() - 1; }

  const ImportRecord& m_record;
  ScanReplay m_result;
  // The entries this file holds in the list, by the anchor that holds each.
  std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual> m_holders;
};

}  // namespace

ScanReplay ReplaySteps(const ImportRecord& record) { return Replayer(record).run(); }

}  // namespace report
