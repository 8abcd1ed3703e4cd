#include "links/list_selection.h"

#include <string>
#include <unordered_set>

#include "links/entry.h"
#include "links/entry_order.h"

namespace links {
namespace {

constexpr char FoldAscii(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

void FoldInto(std::string& folded, std::string_view bytes) {
  folded.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) folded[i] = FoldAscii(bytes[i]);
}

}  // namespace

std::vector<int> RepeatedAddresses(const LinkList& list) {
  std::vector<int> repeated;
  // The list's texts stay where they are while it is read, so the addresses need no copies.
  std::unordered_set<std::string_view, FoldedEntryHash, SameEntryEqual> seen;
  const int n = list.EntryCount();
  seen.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!seen.insert(EntryURL(list, i)).second) repeated.push_back(i);
  return repeated;
}

std::vector<int> MatchingEntries(const LinkList& list, std::string_view text) {
  std::vector<int> matching;
  if (text.empty()) return matching;
  std::string needle;
  FoldInto(needle, text);
  std::string title, url;
  const int n = list.EntryCount();
  for (int i = 0; i < n; ++i) {
    const std::string_view entry = list.EntryAt(i);
    const std::size_t titleLength = list.FactsAt(i).titleLength;
    // Title and address each on their own: a text running across the separator is in neither.
    FoldInto(title, EntryTitle(entry, titleLength));
    FoldInto(url, EntryURL(entry, titleLength));
    if (title.find(needle) != std::string::npos || url.find(needle) != std::string::npos)
      matching.push_back(i);
  }
  return matching;
}

}  // namespace links
