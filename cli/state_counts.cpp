/*
 * Walks the counts by index and casts each index back to its LinkState, so the array needs
 * NotChecked to be the highest value.
 */
#include "cli/state_counts.h"

namespace cli {
bool StateCounts::AnyBroken() const {
  for (std::size_t s = 0; s < m_counts.size(); ++s)
    if (m_counts[s] > 0 && check::IsBroken(static_cast<check::LinkState>(s))) return true;
  return false;
}

std::string StateCounts::Lines() const {
  std::string lines;
  for (std::size_t s = 0; s < m_counts.size(); ++s) {
    // With nothing counted, the result is an empty string.
    if (m_counts[s] == 0) continue;
    const auto state = static_cast<check::LinkState>(s);
    lines += "linkfang-collect: " + std::to_string(m_counts[s]) + ' ';
    lines += check::StateName(state);
    lines += check::IsBroken(state) ? " (broken)\n" : "\n";
  }
  return lines;
}

}  // namespace cli
