// The count per state that linkfang-collect --check gives on standard error.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "check/link_state.h"

namespace cli {

class StateCounts {
 public:
  void Add(check::LinkState state) { ++m_counts[static_cast<std::size_t>(state)]; }
  bool AnyBroken() const;
  // "linkfang-collect: 12 ok\n" for each state that occurred, in the states' order, the broken
  // ones marked: "linkfang-collect: 2 dead (broken)\n".
  std::string Lines() const;

 private:
  std::array<std::size_t, static_cast<std::size_t>(check::LinkState::NotChecked) + 1> m_counts{};
};

}  // namespace cli
