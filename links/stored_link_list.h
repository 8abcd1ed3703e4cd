// The LinkList contract implemented once over a LinkStore. A view that shows the list derives
// from it and overrides the notification hooks; MemoryLinkList keeps the selected flags itself.
//
// While PlacesLater() holds, AddEntry only stores the entry, and the duplicate test and a
// continuation's delete of an entry added since answer from the store's hash; every new
// entry takes its place, in one sort, when a position is next asked for. The hooks then see
// the same inserts, at the same positions, as if each entry had been placed when it came.
#pragma once

#include <cstdint>
#include <string>

#include "links/link_list.h"
#include "links/link_store.h"
#include "links/source_names.h"

namespace links {

class StoredLinkList : public LinkList {
 public:
  int EntryCount() const override { return m_store.size(); }
  std::string_view EntryAt(int i) const override;
  EntryFacts FactsAt(int i) const override;
  int FindEntry(std::string_view text) const override;
  bool ContainsEntry(std::string_view text) const override;
  using LinkList::AddEntry;
  void AddEntry(std::string_view text, const EntryFacts& facts) override;
  void DeleteEntry(int i) override { DeleteEntries(i, 1); }
  void DeleteEntries(int first, int count) override;
  bool DeleteEqualEntry(std::string_view text, HeldEntry* removed = nullptr) override;
  void ExpectEntries(int count) override;
  void PlaceEntries() override { PlaceWaiting(); }
  void ReplaceEntry(int i, std::string_view text) override;
  void ShowURLs(bool shown) override;

 protected:
  // The store with every entry placed.
  const LinkStore& Store() const;
  LinkStore& Store();

  // Whether a new entry may wait for its place; while none waits, the list is always placed.
  virtual bool PlacesLater() const { return true; }
  // Gives every waiting entry its place now; the const reads call it before they read.
  void PlaceWaiting() const;

  // Called around every change of the placed list, with the positions it covers (inclusive).
  virtual void AboutToInsert(int /*pos*/) {}
  virtual void Inserted(int /*pos*/) {}
  virtual void AboutToRemove(int /*first*/, int /*last*/) {}
  virtual void Removed(int /*first*/, int /*last*/) {}
  virtual void Replaced(int /*pos*/) {}
  // An entry that had not yet taken its place was deleted again.
  virtual void Withdrawn(std::string_view /*text*/) {}
  // Every entry now reads differently (ShowURLs).
  virtual void Reread() {}

 private:
  bool InRange(int i) const { return i >= 0 && i < m_store.size(); }
  LinkStore::Equals EqualsOf(std::string_view text) const;
  EntryFacts FactsOf(const LinkStore::Item& item) const;

  // mutable: placing the waiting entries changes no entry's text or position as the
  // contract sees them; it only does the work that adding them put off.
  mutable LinkStore m_store;
  // Every source an entry ever had, so that one held outside the list keeps its name.
  SourceNames m_sources;
  bool m_urlsShown = false;
  // The importer tests every entry before it adds it; the add reuses the test's hash.
  struct Probe {
    std::string text;
    std::uint32_t hash = 0;
  };
  mutable Probe m_probe;
};

// The list without a window: the selected flags are set by whoever drives it.
class MemoryLinkList : public StoredLinkList {
 public:
  bool IsSelected(int i) const override;
  // Throws EListError outside the list.
  void SetSelected(int i, bool selected);
};

}  // namespace links
