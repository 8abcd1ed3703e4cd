// Lines of a browser's bookmark export, made up from a seed: folders nested up to four deep,
// mostly one anchor a line in upper- or lower-case tag form, some addresses written "HTTP://",
// about one anchor in twenty a repeat of an earlier one in other letter case, a few titles
// that end on the next line, and lines the import passes by (descriptions, rules, blank
// lines, links of other schemes). No line is longer than 255 bytes, and none holds a CR, an
// LF or a 0x1A.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/corpus.h"

namespace bench {

// SplitMix64: the same numbers from the same seed with every compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next();
  // 0 .. n - 1
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // True perMille times in a thousand.
  bool Chance(int perMille) { return Below(1000) < perMille; }

 private:
  std::uint64_t m_state;
};

class BookmarkLines {
 public:
  explicit BookmarkLines(std::uint64_t seed) : m_random(seed) {}

  // A whole export of exactly lineCount lines: header, folders and anchors, the closing
  // lines of every open folder, the closing line of the export.
  std::vector<std::string> ExportOf(int lineCount);
  // The lines of one more record without folders: an anchor (its title broken onto the next
  // line when breakTitles), a repeat, or a line without a link for the import.
  std::vector<std::string> Record(bool breakTitles);

  const CorpusFileStats& Stats() const { return m_stats; }

 private:
  struct Link {
    std::string title;
    std::string url;
  };

  std::string SomeWords(int low, int high);
  std::string Title();
  std::string AddressBody();
  std::string Date();
  std::string Indent() const;
  std::string AnchorHead(const std::string& url, bool upperCase);

  void Add(std::string line);
  void NewAnchor(bool mayBreak);
  void RepeatAnchor();
  void LineWithoutLink();
  void OpenFolder();
  void CloseFolder();

  Random m_random;
  std::vector<std::string> m_lines;
  std::vector<Link> m_earlier;  // anchors on one line, for the repeats
  int m_depth = 0;
  CorpusFileStats m_stats;
};

}  // namespace bench
