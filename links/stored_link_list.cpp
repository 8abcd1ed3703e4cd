#include "links/stored_link_list.h"

#include <algorithm>

#include "links/entry.h"
#include "links/errors.h"

namespace links {

void StoredLinkList::PlaceWaiting() const {
  if (m_store.AllPlaced()) return;
  // The hooks are told of each placed entry; they belong to whoever shows the list, for
  // whom the entries appear only now.
  auto& self = const_cast<StoredLinkList&>(*this);
  m_store.Place([&](int pos) {
    self.AboutToInsert(pos);
    self.Inserted(pos);
  });
}

const LinkStore& StoredLinkList::Store() const {
  PlaceWaiting();
  return m_store;
}

LinkStore& StoredLinkList::Store() {
  PlaceWaiting();
  return m_store;
}

LinkStore::Equals StoredLinkList::EqualsOf(std::string_view text) const {
  if (m_probe.text != text) {
    m_probe.text.assign(text);
    m_probe.hash = LinkStore::HashOf(text);
  }
  return m_store.EqualsOf(text, m_probe.hash);
}

std::string_view StoredLinkList::EntryAt(int i) const {
  if (!InRange(i)) throw EStringListError();
  const LinkStore::Item& item = Store().ReadOn(i);
  return m_urlsShown ? EntryURL(item.text, item.SideData().titleLength) : item.text;
}

EntryFacts StoredLinkList::FactsAt(int i) const {
  if (!InRange(i)) throw EStringListError();
  return FactsOf(Store().At(i));
}

EntryFacts StoredLinkList::FactsOf(const LinkStore::Item& item) const {
  const LinkStore::Side side = item.SideData();
  EntryFacts facts{side.titleLength, side.kind, m_sources.Name(side.source)};
  // Shown as its URL, the entry reads as a text of its own.
  if (m_urlsShown) facts.titleLength = FirstSeparator(EntryURL(item.text, side.titleLength));
  return facts;
}

int StoredLinkList::FindEntry(std::string_view text) const {
  if (EqualsOf(text).count == 0) return -1;
  const LinkStore& placed = Store();
  if (!placed.InOrder()) return placed.WalkFor(text);
  // Equal entries have equal keys, so the first of them stands where the key begins.
  return placed.LowerBoundKey(text);
}

bool StoredLinkList::ContainsEntry(std::string_view text) const { return EqualsOf(text).count > 0; }

void StoredLinkList::AddEntry(std::string_view text, const EntryFacts& facts) {
  if (m_store.size() >= MaxEntries) throw EOutOfResources();
  const LinkStore::Side side{facts.titleLength, facts.kind, m_sources.Intern(facts.source)};
  // Out of order, the place a merge would find may differ from an insert's.
  if (PlacesLater() && m_store.InOrder()) {
    m_store.AddUnplaced(text, m_probe.text == text ? m_probe.hash : LinkStore::HashOf(text), side);
    return;
  }
  const int pos = Store().UpperBound(text);
  AboutToInsert(pos);
  m_store.insert(pos, text, side);
  Inserted(pos);
}

void StoredLinkList::ExpectEntries(int count) {
  m_store.reserve(std::min(count, MaxEntries - m_store.size()), PlacesLater());
}

void StoredLinkList::DeleteEntries(int first, int count) {
  if (first < 0 || first >= m_store.size() || count <= 0) return;
  LinkStore& placed = Store();
  const int last = first + std::min(count, placed.size() - first) - 1;
  AboutToRemove(first, last);
  placed.erase(first, last - first + 1);
  if (placed.size() == 0) m_urlsShown = false;
  Removed(first, last);
}

bool StoredLinkList::DeleteEqualEntry(std::string_view text, HeldEntry* removed) {
  const auto found = EqualsOf(text);
  if (found.count == 0) return false;
  // The only equal entry, still waiting for its place: the first one in list order, never
  // selected, and no position is needed to take it out.
  if (found.count == 1 && !m_store.ItemOf(found.id).placed) {
    const std::string_view gone = m_store.ItemOf(found.id).text;
    if (removed) *removed = {std::string(gone), false, FactsOf(m_store.ItemOf(found.id))};
    Withdrawn(gone);
    m_store.Withdraw(found.id);
    return true;
  }
  return LinkList::DeleteEqualEntry(text, removed);
}

void StoredLinkList::ReplaceEntry(int i, std::string_view text) {
  if (!InRange(i)) throw EStringListError();
  Store().Replace(i, text);
  Replaced(i);
}

void StoredLinkList::ShowURLs(bool shown) {
  PlaceWaiting();
  m_store.ClearSelection();
  if (m_urlsShown == shown) return;
  m_urlsShown = shown;
  Reread();
}

bool MemoryLinkList::IsSelected(int i) const {
  if (i < 0 || i >= EntryCount()) throw EListError();
  return Store().At(i).selected;
}

void MemoryLinkList::SetSelected(int i, bool selected) {
  if (i < 0 || i >= EntryCount()) throw EListError();
  Store().SetSelected(i, selected);
}

}  // namespace links
