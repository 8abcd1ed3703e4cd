// The LinkList contract implemented once over a LinkStore. A view that shows the list derives
// from it and overrides the notification hooks; MemoryLinkList keeps the selected flags itself.
#pragma once

#include "links/link_list.h"
#include "links/link_store.h"

namespace links {

class StoredLinkList : public LinkList {
 public:
  int EntryCount() const override { return m_store.size(); }
  const std::string& EntryAt(int i) const override;
  int FindEntry(std::string_view text) const override;
  void AddEntry(std::string_view text) override;
  void DeleteEntry(int i) override { DeleteEntries(i, 1); }
  void DeleteEntries(int first, int count) override;
  void ReplaceEntry(int i, std::string_view text) override;

 protected:
  const LinkStore& store() const { return m_store; }
  LinkStore& store() { return m_store; }

  // Called around every change, with the positions it covers (inclusive).
  virtual void aboutToInsert(int /*pos*/) {}
  virtual void inserted(int /*pos*/) {}
  virtual void aboutToRemove(int /*first*/, int /*last*/) {}
  virtual void removed(int /*first*/, int /*last*/) {}
  virtual void replaced(int /*pos*/) {}

 private:
  bool inRange(int i) const { return i >= 0 && i < m_store.size(); }
  void changed() { m_miss.valid = false; }

  LinkStore m_store;
  // The importer asks FindEntry before every AddEntry of the same text; where the text was
  // not found, its place is already known and the second search is spared.
  struct Miss {
    std::string text;
    int pos = 0;
    bool valid = false;
  };
  mutable Miss m_miss;
};

// The list without a window: the selected flags are set by whoever drives it.
class MemoryLinkList : public StoredLinkList {
 public:
  bool IsSelected(int i) const override;
  // Throws EListError outside the list.
  void SetSelected(int i, bool selected);
};

}  // namespace links
