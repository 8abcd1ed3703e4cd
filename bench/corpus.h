// The files the benchmarks import, made by the project's own generator: bookmark exports of
// three sizes with CR LF line ends, the largest one with one line too many, and 8 MiB whose
// lines end in LF alone. The bytes depend on nothing but this generator, so that figures of
// different runs and machines are taken on the same files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The files a complete corpus holds.
inline constexpr const char* CorpusNames[] = {"bookmarks-4096.htm", "bookmarks-16384.htm",
                                              "bookmarks-32767.htm", "bookmarks-32768.htm",
                                              "wide-lf.htm"};

// What the generator put into one file.
struct CorpusFileStats {
  std::string name;
  long lines = 0;  // CR LF line ends; LF ones for wide-lf.htm
  long bytes = 0;
  int anchors = 0;       // lines with an anchor the import takes
  int repeats = 0;       // anchors that repeat an earlier one, up to letter case
  int brokenTitles = 0;  // titles closed on the line after their anchor
  int otherLinks = 0;    // https, ftp, mailto and relative links the import must pass by
  int fullLines = 0;     // lines of exactly 255 bytes
};

// True when dir holds every corpus file and the stamp of this generator's version, which
// the generator writes last.
bool HasCorpus(const std::filesystem::path& dir);

// Writes every corpus file into dir, creating the folder; each file appears whole or not at
// all. Throws std::filesystem::filesystem_error when a file cannot be written.
std::vector<CorpusFileStats> WriteCorpus(const std::filesystem::path& dir);

}  // namespace bench
