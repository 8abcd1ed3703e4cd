#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "links/entry.h"
#include "links/entry_order.h"

namespace fuzz {
namespace {

bool isScheme(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("HTTP://");
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// A title completed from the next line is the anchor line's part followed by the next line's.
bool isTwoRuns(std::string_view title, std::string_view input) {
  for (std::size_t cut = 1; cut < title.size(); ++cut) {
    if (contains(input, title.substr(0, cut)) && contains(input, title.substr(cut))) return true;
  }
  return false;
}

// A URL is the bytes before the first double quote, less the trimmed tails, so in the input
// it stands whole right before one of these and the quote: a URL cut short (at a NUL, say)
// would not.
bool urlFromInput(std::string_view url, std::string_view input) {
  for (const char* tail : {"", "/", "/index.html", "/index.html/", "/index.htm", "/index.htm/",
                           "/index.htm/index.html", "/index.htm/index.html/"}) {
    if (contains(input, std::string(url) + tail + "\"")) return true;
  }
  return false;
}

bool titleFromInput(std::string_view title, std::string_view input) {
  if (std::string_view(links::UnknownTitle).starts_with(title)) return true;
  return contains(input, title) || isTwoRuns(title, input);
}

}  // namespace

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken promise: %s (%s:%d)\n", what, file, line);
  __builtin_trap();
}

ScratchFile::ScratchFile(std::string_view name) {
  const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  m_path =
      std::string(dir) + "/linkfang-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name);
}

ScratchFile::~ScratchFile() { ::unlink(m_path.c_str()); }

void ScratchFile::Write(std::string_view bytes) const { WritePath(m_path, bytes); }

void ScratchFile::WritePath(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string ScratchFile::ReadPath(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char block[65536];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
    bytes.append(block, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

std::vector<std::string> ReferenceLines(std::string_view bytes) {
  const std::size_t end = std::min(bytes.find('\x1A'), bytes.size());
  std::vector<std::string> lines;
  std::size_t pos = 0;
  do {
    std::string line;
    for (; pos < end && bytes[pos] != '\r'; ++pos) {
      if (line.size() < 255) line.push_back(bytes[pos]);
    }
    if (pos < end) {
      ++pos;
      if (pos < end && bytes[pos] == '\n') ++pos;
    }
    lines.push_back(std::move(line));
  } while (pos < end);
  return lines;
}

TwoFiles SplitInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = rest.size() * data[0] / 255;
  return {rest.substr(0, cut), rest.substr(cut)};
}

std::string ExpandedInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != 0xFE) return std::string(reinterpret_cast<const char*>(data), size);
  std::string file;
  for (std::size_t at = 1; at + 3 <= size && file.size() < MaxExpandedSize;) {
    const std::size_t count = std::size_t{data[at]} << 8 | data[at + 1];
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::string_view piece(reinterpret_cast<const char*>(data) + at + 3, length);
    for (std::size_t i = 0; i < count && file.size() < MaxExpandedSize; ++i) file += piece;
    at += 3 + length;
  }
  if (file.size() > MaxExpandedSize) file.resize(MaxExpandedSize);
  return file;
}

const std::vector<std::string>& PrefilledEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> all = {
        links::MakeEntry(links::UnknownTitle, "http://a.example"),
        links::MakeEntry("Example", "http://example.com"),
        links::MakeEntry("ABC", "HTTP://ABC.EXAMPLE"),
        links::MakeEntry(std::string_view("n\0l", 3), "http://nul.example"),
        links::MakeEntry(std::string(240, 't'), "http://long.example"),
    };
    return all;
  }();
  return entries;
}

void CheckListShape(const std::vector<std::string>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only an address that leaves no room for a title makes an entry longer.
    FUZZ_CHECK(entries[i].size() <= links::MaxEntryLength ||
               entries[i].starts_with(links::EntrySeparator));
    if (i == 0) continue;
    FUZZ_CHECK(!links::SameEntry(entries[i - 1], entries[i]));
    FUZZ_CHECK(links::EntryLess(entries[i - 1], entries[i]));
  }
}

bool IsScannedEntry(std::string_view entry, std::string_view input) {
  // The separator that the scanner put in is the first one behind which a scheme and a URL
  // from the input follow; a title may hold separators of its own.
  for (std::size_t p = entry.find(links::EntrySeparator); p != std::string_view::npos;
       p = entry.find(links::EntrySeparator, p + 1)) {
    const auto url = entry.substr(p + links::EntrySeparator.size());
    if (isScheme(url) && url.size() >= 10 && urlFromInput(url, input) &&
        titleFromInput(entry.substr(0, p), input))
      return true;
  }
  return false;
}

void AuditedList::AddEntry(std::string_view text, const links::EntryFacts& facts) {
  const int before = m_list.EntryCount();
  ++adds;
  m_list.AddEntry(text, facts);
  FUZZ_CHECK(m_list.EntryCount() == before + 1);
}

void AuditedList::DeleteEntry(int i) {
  const int before = m_list.EntryCount();
  ++deleteCalls;
  m_list.DeleteEntry(i);
  if (m_list.EntryCount() != before) ++deleteHits;
}

void AuditedList::DeleteEntries(int first, int count) {
  for (int k = 0; k < count; ++k) DeleteEntry(first);
}

}  // namespace fuzz
