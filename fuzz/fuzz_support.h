// What the fuzz targets share: a check that stops the fuzzer at the first broken promise, a
// scratch file in memory, the line rules written out a second time as the reference, and the
// promises about the list that hold after any import.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "links/line_reader.h"
#include "links/stored_link_list.h"
#include "tests/links/list_contents.h"

namespace fuzz {

// Prints what was broken and traps, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Broken(const char* what, const char* file, int line);

#define FUZZ_CHECK(cond)                                    \
  do {                                                      \
    if (!(cond)) ::fuzz::Broken(#cond, __FILE__, __LINE__); \
  } while (0)

// A file in /dev/shm (memory, so an iteration costs no disk), removed at exit.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return m_path; }
  // Replaces the file's content by bytes.
  void Write(std::string_view bytes) const;
  static void WritePath(const std::string& path, std::string_view bytes);
  // The whole content; empty when the file does not exist.
  static std::string ReadPath(const std::string& path);

 private:
  std::string m_path;
};

// The lines of bytes as the line reader must give them, by the rules themselves: CR ends a
// line and eats one LF behind it, a line keeps its first 255 bytes, 0x1A ends the file, an
// empty file is one empty line. Each line is a view into bytes, made when it is asked for:
// an input of 60,000 lines would otherwise cost as many allocations.
class ReferenceLines {
 public:
  explicit ReferenceLines(std::string_view bytes);
  bool AtEnd() const { return m_atEnd; }
  // The next line; only before AtEnd().
  std::string_view Next();

 private:
  std::string_view m_bytes;
  std::size_t m_end;
  std::size_t m_pos = 0;
  bool m_atEnd = false;
};

// How many lines ReferenceLines gives for bytes, counting no further than limit + 1.
int CountReferenceLines(std::string_view bytes, int limit);

// The fuzz input cut in two files at a place its first byte chooses.
struct TwoFiles {
  std::string_view first;
  std::string_view second;
};
TwoFiles SplitInput(const std::uint8_t* data, std::size_t size);

// A fuzz input that starts with the byte 0xFE is the recipe of a large file, since libFuzzer's
// own inputs stay a few KiB: pieces follow, each a count in two bytes (high byte first), a
// length byte and that many bytes, and the file is each piece repeated count times, in order,
// cut at MaxExpandedSize. Any other input is the file itself.
// Two read blocks hold more than 32767 lines even with CR LF ends (32767 of them and a last
// line of one byte) and more than the parser's element bound; larger files only made each
// run slower (at 1 MiB a recipe took some 50 ms under the sanitizers).
inline constexpr std::size_t MaxExpandedSize = 2 * links::ReadBlockSize;
std::string ExpandedInput(const std::uint8_t* data, std::size_t size);

using links::testing::Entries;

// Entries put in the list before an import, shaped as scanned ones, some of them equal to
// what small inputs give, so that the duplicate test and a continuation can hit them.
const std::vector<std::string>& PrefilledEntries();

// Sorted by EntryLess with no two neighbours SameEntry (so no two entries SameEntry at all),
// and none longer than 255 bytes but for one whose address leaves no room for a title.
void CheckListShape(const std::vector<std::string>& entries);

// A scanned entry: a separator followed by "http://" or "HTTP://" and at least 10 bytes of URL,
// where the URL behind that separator stands whole in the input before its closing quote
// (or the tails that trimming removes) and the title before it
// is "Unknown Title" or made of at most two runs of the input (a title completed from the
// next line), or a prefix of those where the entry was shortened.
bool IsScannedEntry(std::string_view entry, std::string_view input);

// Counts what an import does to the list it is given; forwards everything to an in-memory
// list whose own count is the measure of what really changed.
class AuditedList : public links::LinkList {
 public:
  int EntryCount() const override { return m_list.EntryCount(); }
  std::string_view EntryAt(int i) const override { return m_list.EntryAt(i); }
  links::EntryFacts FactsAt(int i) const override { return m_list.FactsAt(i); }
  int FindEntry(std::string_view text) const override { return m_list.FindEntry(text); }
  using links::LinkList::AddEntry;
  void AddEntry(std::string_view text, const links::EntryFacts& facts) override;
  void DeleteEntry(int i) override;
  void DeleteEntries(int first, int count) override;
  void ReplaceEntry(int i, std::string_view text) override { m_list.ReplaceEntry(i, text); }
  bool IsSelected(int i) const override { return m_list.IsSelected(i); }
  void ShowURLs(bool shown) override { m_list.ShowURLs(shown); }

  int adds = 0;         // AddEntry calls
  int deleteCalls = 0;  // DeleteEntry calls, hit or not
  int deleteHits = 0;   // DeleteEntry calls that removed an entry

 private:
  links::MemoryLinkList m_list;
};

}  // namespace fuzz
