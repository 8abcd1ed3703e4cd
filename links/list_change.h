// A change to the link list kept so that it can be taken back, and made again: the positions
// it deletes and the entries it adds. It holds only what it changes, and an entry's text only
// while the entry is out of the list; an entry that is in the list is held by its position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_list.h"

namespace links {

struct ListChange {
  // Positions to delete, ascending, in the list as it stands when the change is applied.
  std::vector<int> remove;
  // Entries to add, each at its place in the order, with the facts it had.
  std::vector<HeldEntry> add;

  bool empty() const { return remove.empty() && add.empty(); }
};

struct AppliedChange {
  // The change that takes this one back.
  ListChange inverse;
  // Positions, ascending, of the added entries that had been selected when they left.
  std::vector<int> selected;
};

// Deletes change.remove, then adds change.add. The positions must lie in the list and the list
// must be in order, as at the end of any command. Throws what the list throws (EOutOfResources
// for a full list); what was done by then stays done.
AppliedChange ApplyChange(LinkList& list, ListChange change);

// The change that puts back the entries at positions (ascending), before a command deletes them.
ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions);
// The same, with the selected positions (ascending) given, so that no entry's flag is asked:
// a view may answer IsSelected only by a search of its selection.
ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions,
                         const std::vector<int>& selected);

// A LinkList that passes every call on to another and notes what the calls change, for an
// Import command: take() gives the change that takes back everything since the recorder was
// made or last taken, an entry that came and went again counted as neither. An entry that is
// added is noted by a hash of its text only, so that recording costs a few bytes an entry; the
// entries it removes are kept whole. A list that was empty when the recording began holds only
// added entries at its end, so then nothing is noted at all.
class ChangeRecorder : public LinkList {
 public:
  using TextHash = std::uint64_t (*)(std::string_view text);
  static std::uint64_t DefaultHash(std::string_view text) noexcept;

  explicit ChangeRecorder(LinkList& list, TextHash hash = DefaultHash)
      : m_list(list), m_hash(hash), m_fromEmpty(list.EntryCount() == 0) {}

  int EntryCount() const override { return m_list.EntryCount(); }
  std::string_view EntryAt(int i) const override { return m_list.EntryAt(i); }
  EntryFacts FactsAt(int i) const override { return m_list.FactsAt(i); }
  int FindEntry(std::string_view text) const override { return m_list.FindEntry(text); }
  bool ContainsEntry(std::string_view text) const override { return m_list.ContainsEntry(text); }
  using LinkList::AddEntry;
  void AddEntry(std::string_view text, const EntryFacts& facts) override;
  void DeleteEntry(int i) override { DeleteEntries(i, 1); }
  void DeleteEntries(int first, int count) override;
  bool DeleteEqualEntry(std::string_view text, HeldEntry* removed = nullptr) override;
  void ExpectEntries(int count) override { m_list.ExpectEntries(count); }
  void PlaceEntries() override { m_list.PlaceEntries(); }
  void ReplaceEntry(int i, std::string_view text) override;
  bool IsSelected(int i) const override { return m_list.IsSelected(i); }
  void ShowURLs(bool shown) override { m_list.ShowURLs(shown); }
  void Redraw() override { m_list.Redraw(); }

  // Once the command has ended, with the list in order. Nothing when an entry that was there
  // before shares its hash with an added one, so that the added ones cannot be told for sure:
  // the command then cannot be taken back.
  std::optional<ListChange> take();

 private:
  void noteRemoval(int first, int last);
  std::optional<ListChange> takeNoted();

  LinkList& m_list;
  TextHash m_hash;
  bool m_fromEmpty;
  std::vector<std::uint64_t> m_added;
  std::vector<HeldEntry> m_removed;
};

}  // namespace links
