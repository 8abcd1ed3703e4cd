/*
 * Numbers names from 1 in order of arrival. A lookup tries the last name used, then the index, and
 * only then stores a new string.
 */
#include "links/source_names.h"

namespace links {

SourceNames::SourceNames(const SourceNames& other) { *this = other; }

// The index points into the names, so a copy builds its own.
SourceNames& SourceNames::operator=(const SourceNames& other) {
  if (this == &other) return *this;
  SourceNames copy;
  for (const std::string& name : other.m_names) {
    copy.m_names.push_back(name);
    // The size after the push is the id: the third name sits at index 2 and gets 3.
    copy.m_ids.emplace(copy.m_names.back(), static_cast<Id>(copy.m_names.size()));
  }
  copy.m_last = other.m_last;
  copy.m_lastName = copy.Name(copy.m_last);
  *this = std::move(copy);
  return *this;
}

SourceNames::Id SourceNames::Intern(std::string_view name) {
  if (name.empty()) return 0;
  if (m_last != 0 && m_lastName == name) return m_last;
  if (const auto found = m_ids.find(name); found != m_ids.end()) return Remember(found->second);
  // Tested after the lookups, so a full table still finds the names it holds.
  if (m_names.size() >= MaxIds) return 0;
  m_names.emplace_back(name);
  const auto id = static_cast<Id>(m_names.size());
  try {
    m_ids.emplace(m_names.back(), id);
  } catch (...) {
    m_names.pop_back();
    throw;
  }
  return Remember(id);
}

SourceNames::Id SourceNames::Remember(Id id) {
  m_lastName = Name(id);
  return m_last = id;
}

}  // namespace links
