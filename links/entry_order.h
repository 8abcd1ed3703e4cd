// The order of the link list and the equality of its duplicate test.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace links {

// Equal for the duplicate test: same length and the same bytes once ASCII letters are folded.
bool SameEntry(std::string_view a, std::string_view b) noexcept;

// A hash under which every two texts that are SameEntry agree: it reads the bytes with the
// ASCII letters folded, and the length. Lets the list answer its duplicate test by a look-up.
std::uint64_t FoldedHash(std::string_view text) noexcept;

// SameEntry and FoldedHash as the equality and hash of a standard hash container.
struct SameEntryEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept { return SameEntry(a, b); }
};
struct FoldedEntryHash {
  std::size_t operator()(std::string_view text) const noexcept {
    return static_cast<std::size_t>(FoldedHash(text));
  }
};

// Three-way compare of the sort key: bytes with ASCII letters folded to lower case, the first
// separator counting lower than any byte (so a title that is a prefix of another sorts first).
// Zero exactly when SameEntry holds.
int CompareKeys(std::string_view a, std::string_view b) noexcept;

// The first seven elements of the sort key packed into an integer that orders as the key does:
// KeyPrefix(a) < KeyPrefix(b) means CompareKeys(a, b) < 0; equal prefixes decide nothing.
// Lets a search decide most comparisons without reading the entries' bytes.
std::uint64_t KeyPrefix(std::string_view entry) noexcept;

// The first fourteen elements as two such integers, the first being KeyPrefix(entry): the
// pairs order as the key does wherever they differ. For sorting many entries whose first
// seven bytes often tie, as titles of the same first word do.
struct KeyPrefixPair {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  friend auto operator<=>(const KeyPrefixPair&, const KeyPrefixPair&) = default;
};
KeyPrefixPair KeyPrefixes(std::string_view entry) noexcept;

// The list's total order: by key, entries with equal keys by their raw bytes.
bool EntryLess(std::string_view a, std::string_view b) noexcept;

}  // namespace links
