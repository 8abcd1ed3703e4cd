#include "links/link_store.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "links/entry_order.h"

namespace links {
namespace {

// Small enough that an insert moves little, large enough that few blocks need walking.
constexpr std::size_t BlockSplitSize = 128;

}  // namespace

LinkStore::Locus LinkStore::locate(int pos) const {
  assert(pos >= 0 && pos < m_size);
  const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
  const int block = static_cast<int>(std::distance(m_starts.begin(), next)) - 1;
  return {block, pos - m_starts[block]};
}

const LinkStore::Item& LinkStore::at(int i) const {
  const Locus l = locate(i);
  return m_blocks[l.block][l.offset];
}

void LinkStore::setSelected(int i, bool selected) {
  const Locus l = locate(i);
  m_blocks[l.block][l.offset].selected = selected;
}

void LinkStore::replace(int i, std::string_view text) {
  const Locus l = locate(i);
  auto& item = m_blocks[l.block][l.offset];
  item.text.assign(text);
  item.keyPrefix = KeyPrefix(item.text);
  item.selected = false;
  refreshLastPrefix(l.block);
}

template <typename Before>
int LinkStore::partitionPoint(std::uint64_t prefix, Before before) const {
  // The prefixes decide most steps; only where they tie are the entry's bytes read.
  const auto decide = [&](std::uint64_t itemPrefix, const Item& item) {
    return itemPrefix != prefix ? itemPrefix < prefix : before(item);
  };
  int b = 0;
  for (int count = static_cast<int>(m_blocks.size()); count > 0;) {
    const int half = count / 2;
    if (decide(m_lastPrefix[b + half], m_blocks[b + half].back())) {
      b += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  if (b == static_cast<int>(m_blocks.size())) return m_size;
  const auto& items = m_blocks[b];
  const auto item = std::partition_point(items.begin(), items.end(),
                                         [&](const Item& i) { return decide(i.keyPrefix, i); });
  return m_starts[b] + static_cast<int>(std::distance(items.begin(), item));
}

int LinkStore::lowerBoundKey(std::string_view text) const {
  return partitionPoint(KeyPrefix(text),
                        [&](const Item& item) { return CompareKeys(item.text, text) < 0; });
}

int LinkStore::upperBound(std::string_view text) const {
  return partitionPoint(KeyPrefix(text),
                        [&](const Item& item) { return !EntryLess(text, item.text); });
}

void LinkStore::insert(int pos, std::string text) {
  assert(pos >= 0 && pos <= m_size);
  if (m_blocks.empty()) {
    m_blocks.emplace_back();
    m_starts.push_back(0);
    m_lastPrefix.push_back(0);
  }
  const Locus l = pos == m_size ? Locus{static_cast<int>(m_blocks.size()) - 1,
                                        static_cast<int>(m_blocks.back().size())}
                                : locate(pos);
  auto& block = m_blocks[l.block];
  const auto prefix = KeyPrefix(text);
  block.insert(block.begin() + l.offset, Item{std::move(text), prefix, false});
  ++m_size;
  refreshLastPrefix(l.block);
  const int last = splitIfFull(l.block) ? l.block + 1 : l.block;
  for (auto s = m_starts.begin() + last + 1; s != m_starts.end(); ++s) ++*s;
}

void LinkStore::erase(int first, int count) {
  first = std::max(first, 0);
  count = std::min(count, m_size - first);
  if (count <= 0) return;
  Locus l = locate(first);
  const int touched = l.block;
  while (count > 0) {
    auto& block = m_blocks[l.block];
    const int n = std::min(count, static_cast<int>(block.size()) - l.offset);
    block.erase(block.begin() + l.offset, block.begin() + l.offset + n);
    count -= n;
    m_size -= n;
    if (block.empty()) {
      m_blocks.erase(m_blocks.begin() + l.block);
      m_starts.erase(m_starts.begin() + l.block);
      m_lastPrefix.erase(m_lastPrefix.begin() + l.block);
    } else {
      refreshLastPrefix(l.block);
      ++l.block;
    }
    l.offset = 0;
  }
  recountFrom(touched);
}

bool LinkStore::splitIfFull(int block) {
  auto& full = m_blocks[block];
  if (full.size() < BlockSplitSize) return false;
  const auto half = full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2);
  std::vector<Item> tail(std::make_move_iterator(half), std::make_move_iterator(full.end()));
  full.erase(half, full.end());
  const int tailStart = m_starts[block] + static_cast<int>(full.size());
  m_blocks.insert(m_blocks.begin() + block + 1, std::move(tail));  // full is gone from here on
  m_starts.insert(m_starts.begin() + block + 1, tailStart);
  m_lastPrefix.insert(m_lastPrefix.begin() + block + 1, 0);
  refreshLastPrefix(block);
  refreshLastPrefix(block + 1);
  return true;
}

void LinkStore::refreshLastPrefix(int block) {
  m_lastPrefix[block] = m_blocks[block].back().keyPrefix;
}

void LinkStore::recountFrom(int block) {
  for (int b = block; b < static_cast<int>(m_blocks.size()); ++b)
    m_starts[b] = b == 0 ? 0 : m_starts[b - 1] + static_cast<int>(m_blocks[b - 1].size());
}

}  // namespace links
