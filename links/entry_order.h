// The order of the link list and the equality of its duplicate test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace links {

// Equal for the duplicate test: same length and the same bytes once ASCII letters are folded.
bool SameEntry(std::string_view a, std::string_view b) noexcept;
// A hash that agrees with SameEntry: entries it holds for hash alike.
std::size_t EntryHash(std::string_view entry) noexcept;

// Three-way compare of the sort key: bytes with ASCII letters folded to lower case, the first
// separator counting lower than any byte (so a title that is a prefix of another sorts first).
// Zero exactly when SameEntry holds.
int CompareKeys(std::string_view a, std::string_view b) noexcept;

// The first seven elements of the sort key packed into an integer that orders as the key does:
// KeyPrefix(a) < KeyPrefix(b) means CompareKeys(a, b) < 0; equal prefixes decide nothing.
// Lets a search decide most comparisons without reading the entries' bytes.
std::uint64_t KeyPrefix(std::string_view entry) noexcept;

// The list's total order: by key, entries with equal keys by their raw bytes.
bool EntryLess(std::string_view a, std::string_view b) noexcept;

}  // namespace links
