// The names of the files that added entries to a list, each once, by a small number the list
// keeps beside each entry instead of the name. Names are only ever added, so a name given out
// stays valid while the table lives, for the entries Undo holds outside the list too.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace links {

class SourceNames {
 public:
  // 0 stands for no source.
  using Id = std::uint32_t;
  // The most names a table gives numbers to; the ones after them are no source.
  static constexpr Id MaxIds = (Id{1} << 20) - 1;

  SourceNames() = default;
  SourceNames(const SourceNames& other);
  SourceNames& operator=(const SourceNames& other);
  SourceNames(SourceNames&&) noexcept = default;
  SourceNames& operator=(SourceNames&&) noexcept = default;

  // The number of name, which is added when it is new; 0 for an empty name. Throws bad_alloc,
  // the table staying as it was.
  Id Intern(std::string_view name);
  // The name of id; empty for 0.
  std::string_view Name(Id id) const { return id == 0 ? std::string_view{} : m_names[id - 1]; }

 private:
  Id Remember(Id id);

  std::deque<std::string> m_names;  // by id - 1; a deque's elements never move
  std::unordered_map<std::string_view, Id> m_ids;
  // An import names the same file entry after entry: its name, in m_names, and number.
  std::string_view m_lastName;
  Id m_last = 0;
};

}  // namespace links
