#include "bench/corpus.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "bench/bookmark_lines.h"

namespace bench {
namespace fs = std::filesystem;
namespace {

// Raise it whenever the generator writes other bytes, so that an older corpus in a build
// folder is written again instead of measured.
constexpr const char* Stamp = "linkfang bench corpus 1\n";
constexpr const char* StampName = "corpus-version";

constexpr int BookmarkSizes[] = {4096, 16384, 32767};
constexpr long WideBytes = 8L * 1024 * 1024;

std::string Joined(const std::vector<std::string>& lines, const char* end) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append(end);
  return bytes;
}

// Through a temporary name, so that a run cut short leaves no file that looks whole.
void WriteFile(const fs::path& path, const std::string& bytes) {
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
      throw fs::filesystem_error("cannot write", part, std::make_error_code(std::errc::io_error));
  }
  fs::rename(part, path);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CorpusFileStats Written(const fs::path& dir, const std::string& name, CorpusFileStats stats,
                        const std::string& bytes) {
  WriteFile(dir / name, bytes);
  stats.name = name;
  stats.bytes = static_cast<long>(bytes.size());
  return stats;
}

// Each size gets its own seed, so that the smaller files are not the start of the largest:
// importing one into the largest one's list adds nearly all of its links.
std::vector<std::string> BookmarkExport(int lineCount, CorpusFileStats& stats) {
  BookmarkLines lines(0x4c696e6b66616e67ull + static_cast<std::uint64_t>(lineCount));
  std::vector<std::string> all = lines.ExportOf(lineCount);
  stats = lines.Stats();
  return all;
}

// The lines end in LF alone, so the import sees one line and takes one anchor from its
// first 255 bytes; the rest is bookmark lines it must skip at the speed of reading.
std::string WideLfFile(CorpusFileStats& stats) {
  BookmarkLines lines(0x776964656c66ull);
  std::string bytes =
      "<DL><p>\n<DT><A HREF=\"http://site1.example/wide/first\" ADD_DATE=\"946684800\">"
      "The first wide link</A>\n";
  while (static_cast<long>(bytes.size()) < WideBytes) bytes += Joined(lines.Record(false), "\n");
  bytes.resize(WideBytes - 1);
  bytes += '\n';
  stats = {};
  stats.lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
  stats.anchors = 1;
  return bytes;
}

}  // namespace

bool HasCorpus(const fs::path& dir) {
  for (const char* name : CorpusNames)
    if (!fs::is_regular_file(dir / name)) return false;
  return ReadFile(dir / StampName) == Stamp;
}

std::vector<CorpusFileStats> WriteCorpus(const fs::path& dir) {
  fs::create_directories(dir);
  std::error_code ignored;
  fs::remove(dir / StampName, ignored);

  std::vector<CorpusFileStats> all;
  for (const int size : BookmarkSizes) {
    CorpusFileStats stats;
    std::vector<std::string> lines = BookmarkExport(size, stats);
    const std::string name = "bookmarks-" + std::to_string(size) + ".htm";
    all.push_back(Written(dir, name, stats, Joined(lines, "\r\n")));
    if (size == 32767) {
      // One rule more before the closing line: the line the import must refuse the file for.
      lines.insert(lines.end() - 1, "<HR>");
      ++stats.lines;
      all.push_back(Written(dir, "bookmarks-32768.htm", stats, Joined(lines, "\r\n")));
    }
  }
  CorpusFileStats wide;
  const std::string wideBytes = WideLfFile(wide);
  all.push_back(Written(dir, "wide-lf.htm", wide, wideBytes));

  WriteFile(dir / StampName, Stamp);
  return all;
}

}  // namespace bench
