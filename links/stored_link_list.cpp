#include "links/stored_link_list.h"

#include <algorithm>

#include "links/entry_order.h"
#include "links/errors.h"

namespace links {

const std::string& StoredLinkList::EntryAt(int i) const {
  if (!inRange(i)) throw EStringListError();
  return m_store.at(i).text;
}

int StoredLinkList::FindEntry(std::string_view text) const {
  const int pos = m_store.lowerBoundKey(text);
  if (pos < m_store.size()) {
    // Comparing the prefixes first spares reading the entry's bytes for almost every new link.
    const auto& item = m_store.at(pos);
    if (item.keyPrefix == KeyPrefix(text) && SameEntry(item.text, text)) return pos;
  }
  // No entry has text's key, so its place after its equals is its place by key.
  m_miss.text.assign(text);
  m_miss.pos = pos;
  m_miss.valid = true;
  return -1;
}

void StoredLinkList::AddEntry(std::string_view text) {
  if (m_store.size() >= MaxEntries) throw EOutOfResources();
  const int pos = m_miss.valid && m_miss.text == text ? m_miss.pos : m_store.upperBound(text);
  changed();
  aboutToInsert(pos);
  m_store.insert(pos, std::string(text));
  inserted(pos);
}

void StoredLinkList::DeleteEntries(int first, int count) {
  if (first < 0 || first >= m_store.size() || count <= 0) return;
  const int last = first + std::min(count, m_store.size() - first) - 1;
  changed();
  aboutToRemove(first, last);
  m_store.erase(first, last - first + 1);
  removed(first, last);
}

void StoredLinkList::ReplaceEntry(int i, std::string_view text) {
  if (!inRange(i)) throw EStringListError();
  changed();
  m_store.replace(i, text);
  replaced(i);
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
