#include "links/link_store.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "links/entry_order.h"

namespace links {
namespace {

// The order of two entries, their packed prefixes deciding where they can.
bool ItemLess(const LinkStore::Item& a, const LinkStore::Item& b) noexcept {
  return a.keyPrefix != b.keyPrefix ? a.keyPrefix < b.keyPrefix : EntryLess(a.text, b.text);
}

// Dropped entries' bytes and slots stay until this many have gathered and they outnumber
// the live ones; then the store is copied afresh.
constexpr std::size_t WasteTolerated = 4096;

// Below this many new entries a plain sort is as quick as counting them into buckets first.
constexpr std::size_t BucketSortFrom = 4096;

// Room for one more id before anything changes, so that running out of memory leaves the
// store as it was.
void GrowForOneMore(std::vector<std::uint32_t>& ids) {
  if (ids.size() == ids.capacity()) ids.reserve(std::max<std::size_t>(64, 2 * ids.capacity()));
}

}  // namespace

static_assert(sizeof(LinkStore::Item) == 32);

LinkStore::Side LinkStore::Item::SideData() const {
  const std::size_t length = titleEnd == AtFirstSeparator ? FirstSeparator(text) : titleEnd;
  return {length, textTitle ? TitleKind::Text : TitleKind::Markup, source};
}

void LinkStore::Item::SetSide(const Side& side) {
  titleEnd = side.titleLength < AtFirstSeparator ? static_cast<std::uint32_t>(side.titleLength)
                                                 : AtFirstSeparator;
  textTitle = side.kind == TitleKind::Text;
  source = side.source;
}

std::uint32_t LinkStore::HashOf(std::string_view text) {
  return static_cast<std::uint32_t>(FoldedHash(text) >> 32);
}

LinkStore::LinkStore(const LinkStore& other) { *this = other; }

// A copy holds only the live entries, placed or not, in the same order and state.
LinkStore& LinkStore::operator=(const LinkStore& other) {
  if (this == &other) return *this;
  LinkStore copy;
  copy.m_items.reserve(static_cast<std::size_t>(other.m_live));
  const auto take = [&](std::uint32_t id, std::vector<std::uint32_t>& into) {
    const Item& source = other.m_items[id];
    if (!source.live) return;
    const std::uint32_t mine = copy.NewItem(source.text, source.hash, source.SideData());
    Item& item = copy.m_items[mine];
    item.keyPrefix = source.keyPrefix;
    item.selected = source.selected;
    item.placed = source.placed;
    into.push_back(mine);
  };
  for (const std::uint32_t id : other.m_order) take(id, copy.m_order);
  for (const std::uint32_t id : other.m_unplaced) take(id, copy.m_unplaced);
  copy.m_inOrder = other.m_inOrder;
  *this = std::move(copy);
  return *this;
}

std::uint32_t LinkStore::NewItem(std::string_view text, std::uint32_t hash, const Side& side) {
  const auto id = static_cast<std::uint32_t>(m_items.size());
  Item item;
  item.text = m_arena.Store(text);
  item.hash = hash;
  item.SetSide(side);
  m_items.push_back(item);
  try {
    m_index.insert(hash, id);
  } catch (...) {
    m_items.pop_back();
    throw;
  }
  ++m_live;
  return id;
}

void LinkStore::Drop(std::uint32_t id) {
  Item& item = m_items[id];
  assert(item.live);
  m_index.erase(item.hash, id);
  item.live = false;
  --m_live;
}

const LinkStore::Item& LinkStore::ReadOn(int pos) const {
  // The item is fetched first and its text later, once the item is likely in the cache.
  constexpr std::size_t ItemsAhead = 16;
  constexpr std::size_t TextsAhead = 8;
  const auto p = static_cast<std::size_t>(pos);
  if (p + ItemsAhead < m_order.size()) __builtin_prefetch(&m_items[m_order[p + ItemsAhead]]);
  if (p + TextsAhead < m_order.size())
    __builtin_prefetch(m_items[m_order[p + TextsAhead]].text.data());
  return At(pos);
}

void LinkStore::SetSelected(int pos, bool selected) {
  m_items[m_order[static_cast<std::size_t>(pos)]].selected = selected;
}

void LinkStore::ClearSelection() {
  for (Item& item : m_items) item.selected = false;
}

void LinkStore::Replace(int pos, std::string_view text) {
  const std::uint32_t id = m_order[static_cast<std::size_t>(pos)];
  Item& item = m_items[id];
  m_index.erase(item.hash, id);
  item.text = m_arena.Store(text);
  item.keyPrefix = KeyPrefix(item.text);
  item.hash = HashOf(item.text);
  item.titleEnd = Item::AtFirstSeparator;
  item.selected = false;
  m_index.insert(item.hash, id);
  m_inOrder = false;
}

int LinkStore::LowerBoundKey(std::string_view text) const {
  const std::uint64_t prefix = KeyPrefix(text);
  const auto first = std::partition_point(m_order.begin(), m_order.end(), [&](std::uint32_t id) {
    const Item& item = m_items[id];
    return item.keyPrefix != prefix ? item.keyPrefix < prefix : CompareKeys(item.text, text) < 0;
  });
  return static_cast<int>(first - m_order.begin());
}

int LinkStore::UpperBound(std::string_view text) const {
  const std::uint64_t prefix = KeyPrefix(text);
  const auto after = std::partition_point(m_order.begin(), m_order.end(), [&](std::uint32_t id) {
    const Item& item = m_items[id];
    return item.keyPrefix != prefix ? item.keyPrefix < prefix : !EntryLess(text, item.text);
  });
  return static_cast<int>(after - m_order.begin());
}

int LinkStore::WalkFor(std::string_view text) const {
  const auto found = std::find_if(m_order.begin(), m_order.end(), [&](std::uint32_t id) {
    return SameEntry(m_items[id].text, text);
  });
  return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

void LinkStore::reserve(int more, bool unplaced) {
  if (more <= 0) return;
  const auto extra = static_cast<std::size_t>(more);
  m_items.reserve(m_items.size() + extra);
  std::vector<std::uint32_t>& ids = unplaced ? m_unplaced : m_order;
  ids.reserve(ids.size() + extra);
  m_index.reserve(static_cast<std::size_t>(m_live) + extra);
}

void LinkStore::insert(int pos, std::string_view text, const Side& side) {
  assert(pos >= 0 && pos <= PlacedCount());
  GrowForOneMore(m_order);
  const std::uint32_t id = NewItem(text, HashOf(text), side);
  m_items[id].keyPrefix = KeyPrefix(m_items[id].text);
  m_items[id].placed = true;
  m_order.insert(m_order.begin() + pos, id);
}

void LinkStore::erase(int first, int count) {
  first = std::max(first, 0);
  count = std::min(count, PlacedCount() - first);
  if (count <= 0) return;
  if (count == m_live) return Reset();
  const auto begin = m_order.begin() + first;
  for (auto id = begin; id != begin + count; ++id) Drop(*id);
  m_order.erase(begin, begin + count);
  CompactIfWasteful();
}

LinkStore::Equals LinkStore::EqualsOf(std::string_view text, std::uint32_t hash) const {
  Equals found;
  m_index.Visit(hash, [&](std::uint32_t id) {
    if (SameEntry(m_items[id].text, text)) {
      if (found.count++ == 0) found.id = id;
    }
    return true;
  });
  return found;
}

void LinkStore::AddUnplaced(std::string_view text, std::uint32_t hash, const Side& side) {
  GrowForOneMore(m_unplaced);
  m_unplaced.push_back(NewItem(text, hash, side));
}

void LinkStore::Withdraw(std::uint32_t id) {
  assert(!m_items[id].placed);
  Drop(id);
  if (m_live == 0) Reset();
}

// One sort of the new entries and one merge with the placed ones. The sort reads each entry's
// packed fourteen-element prefix from beside its id, so most comparisons touch no entry; ties
// between equal texts go by arrival, and the merge takes the placed one first, so a new entry goes
// after its equals as an insert would put it.
std::vector<std::uint32_t> LinkStore::MergedOrder() {
  std::vector<Fresh> fresh;
  fresh.reserve(m_unplaced.size());
  for (const std::uint32_t id : m_unplaced) {
    Item& item = m_items[id];
    if (!item.live) continue;
    fresh.push_back({KeyPrefixes(item.text), id});
    item.keyPrefix = fresh.back().key.first;
  }
  SortFresh(fresh);
  std::vector<std::uint32_t> merged;
  merged.reserve(m_order.size() + fresh.size());
  auto placed = m_order.begin();
  for (const Fresh& f : fresh) {
    const Item& next = m_items[f.id];
    while (placed != m_order.end() && !ItemLess(next, m_items[*placed]))
      merged.push_back(*placed++);
    merged.push_back(f.id);
  }
  merged.insert(merged.end(), placed, m_order.end());
  // Only now, with every allocation made: running out of memory above leaves them waiting.
  m_unplaced.clear();
  return merged;
}

// First by the leading bits of the prefix into buckets, in one counting pass, then each bucket
// by comparison: most comparisons of a sort fall between entries that differ early.
void LinkStore::SortFresh(std::vector<Fresh>& fresh) const {
  const auto less = [this](const Fresh& a, const Fresh& b) {
    if (a.key != b.key) return a.key < b.key;
    const auto& x = m_items[a.id].text;
    const auto& y = m_items[b.id].text;
    const int c = CompareKeys(x, y);
    if (c != 0) return c < 0;
    return x != y ? x < y : a.id < b.id;
  };
  if (fresh.size() < BucketSortFrom) return std::sort(fresh.begin(), fresh.end(), less);
  // The prefix fills 63 bits; its first 13 hold the first element and half of the second.
  constexpr int BucketBits = 13;
  const auto bucket = [](const Fresh& f) {
    return static_cast<std::size_t>(f.key.first >> (63 - BucketBits));
  };
  std::vector<std::uint32_t> starts((std::size_t{1} << BucketBits) + 1, 0);
  for (const Fresh& f : fresh) ++starts[bucket(f) + 1];
  for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<Fresh> sorted(fresh.size());
  std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
  for (const Fresh& f : fresh) sorted[next[bucket(f)]++] = f;
  for (std::size_t b = 0; b + 1 < starts.size(); ++b)
    if (starts[b + 1] - starts[b] > 1)
      std::sort(sorted.begin() + starts[b], sorted.begin() + starts[b + 1], less);
  fresh.swap(sorted);
}

void LinkStore::CompactIfWasteful() {
  const std::size_t dropped = m_items.size() - static_cast<std::size_t>(m_live);
  if (dropped < WasteTolerated || dropped < static_cast<std::size_t>(m_live)) return;
  // Only a saving: without the memory for a fresh copy the store stays as it is.
  try {
    *this = LinkStore(*this);
  } catch (const std::bad_alloc&) {
  }
}

void LinkStore::Reset() {
  m_arena.clear();
  m_items.clear();
  m_index.clear();
  m_order.clear();
  m_unplaced.clear();
  m_live = 0;
  m_inOrder = true;
}

}  // namespace links
