#include "links/stored_link_list.h"

#include <algorithm>

#include "links/entry.h"
#include "links/errors.h"

namespace links {

void StoredLinkList::placeEntries() const {
  if (m_store.allPlaced()) return;
  // The hooks are told of each placed entry; they belong to whoever shows the list, for
  // whom the entries appear only now.
  auto& self = const_cast<StoredLinkList&>(*this);
  m_store.place([&](int pos) {
    self.aboutToInsert(pos);
    self.inserted(pos);
  });
}

const LinkStore& StoredLinkList::store() const {
  placeEntries();
  return m_store;
}

LinkStore& StoredLinkList::store() {
  placeEntries();
  return m_store;
}

LinkStore::Equals StoredLinkList::equals(std::string_view text) const {
  if (m_probe.text != text) {
    m_probe.text.assign(text);
    m_probe.hash = LinkStore::HashOf(text);
  }
  return m_store.equals(text, m_probe.hash);
}

std::string_view StoredLinkList::EntryAt(int i) const {
  if (!inRange(i)) throw EStringListError();
  const LinkStore::Item& item = store().readOn(i);
  return m_urlsShown ? EntryURL(item.text, item.side().titleLength) : item.text;
}

EntryFacts StoredLinkList::FactsAt(int i) const {
  if (!inRange(i)) throw EStringListError();
  return factsOf(store().at(i));
}

EntryFacts StoredLinkList::factsOf(const LinkStore::Item& item) const {
  const LinkStore::Side side = item.side();
  EntryFacts facts{side.titleLength, side.kind, m_sources.Name(side.source)};
  // Shown as its URL, the entry reads as a text of its own.
  if (m_urlsShown) facts.titleLength = FirstSeparator(EntryURL(item.text, side.titleLength));
  return facts;
}

int StoredLinkList::FindEntry(std::string_view text) const {
  if (equals(text).count == 0) return -1;
  const LinkStore& placed = store();
  if (!placed.inOrder()) return placed.walkFor(text);
  // Equal entries have equal keys, so the first of them stands where the key begins.
  return placed.lowerBoundKey(text);
}

bool StoredLinkList::ContainsEntry(std::string_view text) const { return equals(text).count > 0; }

void StoredLinkList::AddEntry(std::string_view text, const EntryFacts& facts) {
  if (m_store.size() >= MaxEntries) throw EOutOfResources();
  const LinkStore::Side side{facts.titleLength, facts.kind, m_sources.Intern(facts.source)};
  // Out of order, the place a merge would find may differ from an insert's.
  if (placesLater() && m_store.inOrder()) {
    m_store.addUnplaced(text, m_probe.text == text ? m_probe.hash : LinkStore::HashOf(text), side);
    return;
  }
  const int pos = store().upperBound(text);
  aboutToInsert(pos);
  m_store.insert(pos, text, side);
  inserted(pos);
}

void StoredLinkList::ExpectEntries(int count) {
  m_store.reserve(std::min(count, MaxEntries - m_store.size()), placesLater());
}

void StoredLinkList::DeleteEntries(int first, int count) {
  if (first < 0 || first >= m_store.size() || count <= 0) return;
  LinkStore& placed = store();
  const int last = first + std::min(count, placed.size() - first) - 1;
  aboutToRemove(first, last);
  placed.erase(first, last - first + 1);
  if (placed.size() == 0) m_urlsShown = false;
  removed(first, last);
}

bool StoredLinkList::DeleteEqualEntry(std::string_view text, HeldEntry* removed) {
  const auto found = equals(text);
  if (found.count == 0) return false;
  // The only equal entry, still waiting for its place: the first one in list order, never
  // selected, and no position is needed to take it out.
  if (found.count == 1 && !m_store.item(found.id).placed) {
    const std::string_view gone = m_store.item(found.id).text;
    if (removed) *removed = {std::string(gone), false, factsOf(m_store.item(found.id))};
    withdrawn(gone);
    m_store.withdraw(found.id);
    return true;
  }
  return LinkList::DeleteEqualEntry(text, removed);
}

void StoredLinkList::ReplaceEntry(int i, std::string_view text) {
  if (!inRange(i)) throw EStringListError();
  store().replace(i, text);
  replaced(i);
}

void StoredLinkList::ShowURLs(bool shown) {
  placeEntries();
  m_store.clearSelection();
  if (m_urlsShown == shown) return;
  m_urlsShown = shown;
  reread();
}

bool MemoryLinkList::IsSelected(int i) const {
  if (i < 0 || i >= EntryCount()) throw EListError();
  return store().at(i).selected;
}

void MemoryLinkList::SetSelected(int i, bool selected) {
  if (i < 0 || i >= EntryCount()) throw EListError();
  store().setSelected(i, selected);
}

}  // namespace links
