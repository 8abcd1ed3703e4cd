// The entries of a list in order, for comparing whole lists in tests.
#pragma once

#include <string>
#include <vector>

#include "links/link_list.h"

namespace links::testing {

inline std::vector<std::string> Entries(const LinkList& list) {
  std::vector<std::string> all;
  for (int i = 0; i < list.EntryCount(); ++i) all.emplace_back(list.EntryAt(i));
  return all;
}

}  // namespace links::testing
