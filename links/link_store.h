// The entries of the list: their bytes in one arena, a hash of their folded texts for the
// duplicate test, and their order. An import adds thousands of entries and asks for no
// position in between, so entries may be added unplaced and take their places all at once,
// in one sort and one merge, when a position is next needed (see StoredLinkList).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "links/entry.h"
#include "links/entry_arena.h"
#include "links/entry_order.h"
#include "links/folded_index.h"

namespace links {

class LinkStore {
 public:
  // What the store keeps beside an entry's text: EntryFacts with the source by its number in
  // the list's SourceNames.
  struct Side {
    std::size_t titleLength = NoSeparator;
    TitleKind kind = TitleKind::Markup;
    std::uint32_t source = 0;
  };

  // 32 bytes, as many as before the side data came: the side data and the flags share the
  // word behind the hash.
  struct Item {
    std::string_view text;        // in the arena
    std::uint64_t keyPrefix = 0;  // KeyPrefix(text), once placed
    std::uint32_t hash = 0;       // HashOf(text)
    std::uint32_t source : 20 = 0;
    // The title's length; AtFirstSeparator where the text's first separator tells it (a title
    // MakeEntry made is at most 253 bytes).
    std::uint32_t titleEnd : 8 = AtFirstSeparator;
    std::uint32_t textTitle : 1 = 0;
    bool selected : 1 = false;
    bool placed : 1 = false;  // in the order; an unplaced one waits for the next Place()
    bool live : 1 = true;

    static constexpr std::uint32_t AtFirstSeparator = 255;
    Side SideData() const;
    void SetSide(const Side& side);
  };

  // The part of FoldedHash the store keeps and looks entries up by.
  static std::uint32_t HashOf(std::string_view text);

  LinkStore() = default;
  LinkStore(const LinkStore& other);
  LinkStore& operator=(const LinkStore& other);
  LinkStore(LinkStore&&) noexcept = default;
  LinkStore& operator=(LinkStore&&) noexcept = default;

  // Entries placed and unplaced.
  int size() const noexcept { return m_live; }
  bool AllPlaced() const noexcept { return m_unplaced.empty(); }
  // False once Replace() may have left an entry out of order, until the store is emptied.
  bool InOrder() const noexcept { return m_inOrder; }

  // Positions count the placed entries only.
  int PlacedCount() const noexcept { return static_cast<int>(m_order.size()); }
  const Item& At(int pos) const { return m_items[m_order[static_cast<std::size_t>(pos)]]; }
  // At(pos), and a start on fetching the entries a few positions on: the entries lie scattered
  // in memory, and whoever reads one by position (a save, the list's painting) mostly reads on.
  const Item& ReadOn(int pos) const;
  void SetSelected(int pos, bool selected);
  // Position pos takes text, unselected; its title ends at the text's first separator, and it
  // keeps its kind and source.
  void Replace(int pos, std::string_view text);
  void ClearSelection();

  // First position whose entry's key is not below text's (CompareKeys): where the entries
  // SameEntry as text begin, if any. Meaningful while InOrder().
  int LowerBoundKey(std::string_view text) const;
  // First position after every entry that is not greater than text in EntryLess order.
  int UpperBound(std::string_view text) const;
  // Position of the first placed entry SameEntry as text, walking the order; -1 if none.
  int WalkFor(std::string_view text) const;

  // Room for up to more entries still to come, unplaced ones where they may wait, so that
  // adding them moves nothing. Throws bad_alloc, leaving the entries as they were.
  void reserve(int more, bool unplaced);

  void insert(int pos, std::string_view text, const Side& side);
  void erase(int first, int count);

  // The entries SameEntry as text, placed or not: how many, and one of them.
  struct Equals {
    int count = 0;
    std::uint32_t id = 0;
  };
  Equals EqualsOf(std::string_view text, std::uint32_t hash) const;
  const Item& ItemOf(std::uint32_t id) const { return m_items[id]; }

  // Adds text, whose HashOf is hash, without a place.
  void AddUnplaced(std::string_view text, std::uint32_t hash, const Side& side);
  // Removes an unplaced entry.
  void Withdraw(std::uint32_t id);
  // Gives every unplaced entry its place after its equals, in one sort and merge; calls
  // placed(pos) for each in ascending order of the positions they end up at, so that doing
  // single inserts at those positions in that order would give the same list.
  template <typename Placed>
  void Place(Placed placed);

 private:
  std::uint32_t NewItem(std::string_view text, std::uint32_t hash, const Side& side);
  void Drop(std::uint32_t id);
  struct Fresh {
    KeyPrefixPair key;
    std::uint32_t id;
  };
  std::vector<std::uint32_t> MergedOrder();
  void SortFresh(std::vector<Fresh>& fresh) const;
  void CompactIfWasteful();
  void Reset();

  EntryArena m_arena;
  std::vector<Item> m_items;              // by id; dropped ones stay until the next compaction
  FoldedIndex m_index;                    // live ids by FoldedHash of their text
  std::vector<std::uint32_t> m_order;     // placed ids by position
  std::vector<std::uint32_t> m_unplaced;  // ids in the order they came
  int m_live = 0;
  bool m_inOrder = true;
};

template <typename Placed>
void LinkStore::Place(Placed placed) {
  if (m_unplaced.empty()) return;
  m_order = MergedOrder();
  for (std::size_t pos = 0; pos < m_order.size(); ++pos) {
    Item& it = m_items[m_order[pos]];
    if (it.placed) continue;
    it.placed = true;
    placed(static_cast<int>(pos));
  }
}

}  // namespace links
