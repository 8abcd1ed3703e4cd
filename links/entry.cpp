/*
 * Joins a title and a URL into one entry and splits it again at a title length the caller supplies
 * or the first separator gives. Splitting clamps its offsets, so a length past the entry's end
 * cannot make substr throw.
 */
#include "links/entry.h"

#include <algorithm>

namespace links {

std::string MakeEntry(std::string_view title, std::string_view url) {
  std::string entry;
  AssignEntry(entry, title, url);
  return entry;
}

std::size_t KeptTitleLength(std::size_t titleLength, std::size_t urlLength) {
  const std::size_t room = MaxEntryLength - EntrySeparator.size();
  // Room is 255 - 2 = 253: a 200-byte URL leaves 53 bytes of title, one of 253 or more leaves
  // none. The inner min keeps the unsigned subtraction from wrapping.
  return std::min(titleLength, room - std::min(urlLength, room));
}

std::size_t AssignEntry(std::string& entry, std::string_view title, std::string_view url) {
  title = title.substr(0, KeptTitleLength(title.size(), url.size()));
  entry.clear();
  entry.reserve(std::max(MaxEntryLength, EntrySeparator.size() + url.size()));
  entry.append(title).append(EntrySeparator).append(url);
  return title.size();
}

std::string_view EntryTitle(std::string_view entry, std::size_t titleLength) {
  return titleLength == NoSeparator ? std::string_view{}
                                    : entry.substr(0, std::min(titleLength, entry.size()));
}

std::string_view EntryURL(std::string_view entry, std::size_t titleLength) {
  // An empty entry has no second byte; the min then gives an empty URL.
  if (titleLength == NoSeparator) return entry.substr(std::min<std::size_t>(1, entry.size()));
  return entry.substr(std::min(titleLength + EntrySeparator.size(), entry.size()));
}

std::size_t FirstSeparator(std::string_view entry) { return entry.find(EntrySeparator); }

std::string_view EntryTitle(std::string_view entry) {
  return EntryTitle(entry, FirstSeparator(entry));
}

std::string_view EntryURL(std::string_view entry) { return EntryURL(entry, FirstSeparator(entry)); }

}  // namespace links
