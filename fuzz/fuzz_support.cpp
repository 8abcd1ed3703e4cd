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

bool IsScheme(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("HTTP://");
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// The length of the longest piece of text, taken from its front (or its back), that stands in
// the input: every shorter one stands there too, so a binary search finds it.
std::size_t LongestInInput(std::string_view text, std::string_view input, bool fromBack) {
  std::size_t found = 0, tooLong = text.size() + 1;
  while (tooLong - found > 1) {
    const std::size_t length = found + (tooLong - found) / 2;
    const auto piece = fromBack ? text.substr(text.size() - length) : text.substr(0, length);
    (Contains(input, piece) ? found : tooLong) = length;
  }
  return found;
}

// A title completed from the next line is the anchor line's part followed by the next line's:
// some cut leaves a front and a back that both stand in the input.
bool IsTwoRuns(std::string_view title, std::string_view input) {
  if (title.size() < 2) return false;
  const std::size_t front = LongestInInput(title, input, false);
  const std::size_t back = LongestInInput(title, input, true);
  return front >= 1 && back >= 1 && front + back >= title.size();
}

// A URL is the bytes before the first double quote, less the trimmed tails, so in the input
// it stands whole right before one of these and the quote: a URL cut short (at a NUL, say)
// would not.
bool UrlFromInput(std::string_view url, std::string_view input) {
  for (const char* tail : {"", "/", "/index.html", "/index.html/", "/index.htm", "/index.htm/",
                           "/index.htm/index.html", "/index.htm/index.html/"}) {
    if (Contains(input, std::string(url) + tail + "\"")) return true;
  }
  return false;
}

bool TitleFromInput(std::string_view title, std::string_view input) {
  if (std::string_view(links::UnknownTitle).starts_with(title)) return true;
  return Contains(input, title) || IsTwoRuns(title, input);
}

}  // namespace

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken promise: %s (%s:%d)\n", what, file, line);
  __builtin_trap();
}

// Only composes the path; the file appears with the first Write. The process id keeps parallel
// runs apart, but two objects with the same name in one process share a file.
ScratchFile::ScratchFile(std::string_view name) {
  const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  m_path =
      std::string(dir) + "/linkfang-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name);
}

ScratchFile::~ScratchFile() { ::unlink(m_path.c_str()); }

void ScratchFile::Write(std::string_view bytes) const { WritePath(m_path, bytes); }

void ScratchFile::WritePath(const std::string& path, std::string_view bytes) {
  // O_TRUNC matters when a path is reused: without it a shorter input would keep the tail of the
  // longer one before it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(fd >= 0);
  // One write must take everything; a partial write counts as a failure and is not continued.
  FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string ScratchFile::ReadPath(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened reads as empty, so callers cannot tell the two apart.
  if (fd < 0) return bytes;
  char block[65536];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
    bytes.append(block, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

ReferenceLines::ReferenceLines(std::string_view bytes)
    : m_bytes(bytes), m_end(std::min(bytes.find('\x1A'), bytes.size())) {}

std::string_view ReferenceLines::Next() {
  const std::size_t lineEnd = std::min(m_bytes.find('\r', m_pos), m_end);
  const auto line = m_bytes.substr(m_pos, std::min<std::size_t>(lineEnd - m_pos, 255));
  m_pos = lineEnd;
  if (m_pos < m_end) {
    ++m_pos;
    if (m_pos < m_end && m_bytes[m_pos] == '\n') ++m_pos;
  }
  m_atEnd = m_pos >= m_end;
  return line;
}

int CountReferenceLines(std::string_view bytes, int limit) {
  ReferenceLines lines(bytes);
  int n = 0;
  for (; !lines.AtEnd() && n <= limit; ++n) lines.Next();
  return n;
}

TwoFiles SplitInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first byte sets the cut as a share of the rest: with 100 bytes left, 51 cuts at 20, 0
  // leaves the first part empty and 255 the second.
  const std::size_t cut = rest.size() * data[0] / 255;
  return {rest.substr(0, cut), rest.substr(cut)};
}

// After the marker 0xFE come records of a two-byte count, high byte first, a one-byte length and
// the piece to repeat: FE 00 03 02 61 62 gives "ababab". Small inputs can thus reach large files.
// Input without the marker is returned unchanged.
std::string ExpandedInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != 0xFE) return std::string(reinterpret_cast<const char*>(data), size);
  std::string file;
  for (std::size_t at = 1; at + 3 <= size && file.size() < MaxExpandedSize;) {
    const std::size_t count = std::size_t{data[at]} << 8 | data[at + 1];
    // The loop condition guarantees a whole record header, so the subtraction cannot wrap; a piece
    // that claims more bytes than remain is shortened.
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::string_view piece(reinterpret_cast<const char*>(data) + at + 3, length);
    for (std::size_t i = 0; i < count && file.size() < MaxExpandedSize; ++i) file += piece;
    at += 3 + length;
  }
  // The size is tested before each append, so the last piece may overshoot the limit.
  if (file.size() > MaxExpandedSize) file.resize(MaxExpandedSize);
  return file;
}

const std::vector<std::string>& PrefilledEntries() {
  static const std::vector<std::string> entries = [] {
    // The explicit length 3 keeps the NUL inside the title; a plain literal would end at it.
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
    if (IsScheme(url) && url.size() >= 10 && UrlFromInput(url, input) &&
        TitleFromInput(entry.substr(0, p), input))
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

// An index that removes nothing is allowed: it counts as a call but not as a hit.
void AuditedList::DeleteEntry(int i) {
  const int before = m_list.EntryCount();
  ++deleteCalls;
  m_list.DeleteEntry(i);
  if (m_list.EntryCount() != before) ++deleteHits;
}

void AuditedList::DeleteEntries(int first, int count) {
  // The index stays at first because later entries move down: first 2 and count 3 remove the old
  // entries 2, 3 and 4, each counted by DeleteEntry.
  for (int k = 0; k < count; ++k) DeleteEntry(first);
}

}  // namespace fuzz
