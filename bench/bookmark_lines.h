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
  std::uint64_t next();
  // 0 .. n - 1
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  // True perMille times in a thousand.
  bool chance(int perMille) { return below(1000) < perMille; }

 private:
  std::uint64_t m_state;
};

class BookmarkLines {
 public:
  explicit BookmarkLines(std::uint64_t seed) : m_random(seed) {}

  // A whole export of exactly lineCount lines: header, folders and anchors, the closing
  // lines of every open folder, the closing line of the export.
  std::vector<std::string> exportOf(int lineCount);
  // The lines of one more record without folders: an anchor (its title broken onto the next
  // line when breakTitles), a repeat, or a line without a link for the import.
  std::vector<std::string> record(bool breakTitles);

  const CorpusFileStats& stats() const { return m_stats; }

 private:
  struct Link {
    std::string title;
    std::string url;
  };

  std::string words(int low, int high);
  std::string title();
  std::string addressBody();
  std::string date();
  std::string indent() const;
  std::string anchorHead(const std::string& url, bool upperCase);

  void add(std::string line);
  void newAnchor(bool mayBreak);
  void repeatAnchor();
  void lineWithoutLink();
  void openFolder();
  void closeFolder();

  Random m_random;
  std::vector<std::string> m_lines;
  std::vector<Link> m_earlier;  // anchors on one line, for the repeats
  int m_depth = 0;
  CorpusFileStats m_stats;
};

}  // namespace bench
