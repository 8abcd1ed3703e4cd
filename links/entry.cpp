/*
 * Joins a title and a URL into one entry line and splits such a line again, keeping to the length
 * limit when joining.
 */
#include "links/entry.h"

#include <algorithm>

namespace links {

std::string MakeEntry(std::string_view title, std::string_view url) {
  std::string entry;
  AssignEntry(entry, title, url);
  return entry;
}

void AssignEntry(std::string& entry, std::string_view title, std::string_view url) {
  // The URL is cut first, to at most 253 bytes, so the title's allowance cannot drop below zero: a
  // 200-byte URL leaves the title 53 bytes.
  url = url.substr(0, MaxEntryLength - EntrySeparator.size());
  title = title.substr(0, MaxEntryLength - EntrySeparator.size() - url.size());
  entry.clear();
  entry.reserve(MaxEntryLength);
  entry.append(title).append(EntrySeparator).append(url);
}

std::string_view EntryTitle(std::string_view entry) {
  const auto p = entry.find(EntrySeparator);
  return p == std::string_view::npos ? std::string_view{} : entry.substr(0, p);
}

std::string_view EntryURL(std::string_view entry) {
  const auto p = entry.find(EntrySeparator);
  // The minimum keeps substr from throwing on an empty entry, where position 1 would lie past the
  // end.
  if (p == std::string_view::npos) return entry.substr(std::min<std::size_t>(1, entry.size()));
  return entry.substr(p + EntrySeparator.size());
}

}  // namespace links
