// What an Import command changes in the list, noted as it runs, so that it can be taken back.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "links/link_list.h"
#include "links/list_change.h"

namespace links {

// A LinkList that passes every call on to another and notes what the calls change, for an
// Import command: Take() gives the change that takes back everything since the recorder was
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
  std::optional<ListChange> Take();

 private:
  void NoteRemoval(int first, int last);
  std::optional<ListChange> TakeNoted();

  LinkList& m_list;
  TextHash m_hash;
  bool m_fromEmpty;
  std::vector<std::uint64_t> m_added;
  std::vector<HeldEntry> m_removed;
};

}  // namespace links
