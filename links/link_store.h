// Entries in position order, in blocks of a few hundred, so that inserting or deleting one
// entry moves at most one block's tail instead of the whole list's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace links {

class LinkStore {
 public:
  struct Item {
    std::string text;
    std::uint64_t keyPrefix = 0;  // KeyPrefix(text)
    bool selected = false;
  };

  int size() const noexcept { return m_size; }
  const Item& at(int i) const;
  void setSelected(int i, bool selected);
  // Position i takes text, unselected.
  void replace(int i, std::string_view text);

  // First position whose entry is not EntryLess than text: where text would go before its equals.
  int lowerBoundKey(std::string_view text) const;
  // First position after every entry that is not greater than text in EntryLess order.
  int upperBound(std::string_view text) const;

  void insert(int pos, std::string text);
  void erase(int first, int count);

 private:
  struct Locus {
    int block;
    int offset;
  };
  Locus locate(int pos) const;
  // First position whose item is not before text, with text's KeyPrefix given; before must
  // hold for a leading run of the items and only be asked where the prefixes tie.
  template <typename Before>
  int partitionPoint(std::uint64_t prefix, Before before) const;
  void refreshLastPrefix(int block);
  bool splitIfFull(int block);
  void recountFrom(int block);

  std::vector<std::vector<Item>> m_blocks;
  std::vector<int> m_starts;  // position of each block's first item
  // KeyPrefix of each block's last item, in one array, so that finding the block reads no block.
  std::vector<std::uint64_t> m_lastPrefix;
  int m_size = 0;
};

}  // namespace links
