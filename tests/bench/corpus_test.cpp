// The benchmark corpus is what the benchmarks' figures say it is: the same bytes on every
// run, each file with its stated line count under the line rules, and the largest one
// leaving the list room for the smallest.
#include "bench/corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include "links/captions.h"
#include "links/import.h"
#include "links/link_list.h"
#include "links/stored_link_list.h"
#include "tests/links/temp_dir.h"

namespace bench {
namespace {

using links::testing::ReadFile;
using links::testing::TempDir;

class CorpusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    WriteCorpus(dir->Path());
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static std::string Bytes(const char* name) { return ReadFile(dir->File(name)); }
  static int Imported(const char* name) {
    links::MemoryLinkList list;
    links::LatestCaption caption;
    links::Import(dir->File(name), list, caption);
    return list.EntryCount();
  }

  static TempDir* dir;
};

TempDir* CorpusTest::dir = nullptr;

// Lines as the line reader cuts them: only CR LF ends a line here.
void ExpectBookmarkLines(const std::string& file, long lineCount) {
  EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), lineCount);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), lineCount);
  EXPECT_EQ(file.find('\x1a'), std::string::npos);
  std::size_t longest = 0;
  for (std::size_t start = 0; start < file.size();) {
    const std::size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
    longest = std::max(longest, end - start);
    start = end + 2;
  }
  EXPECT_EQ(longest, 255u);
}

TEST_F(CorpusTest, BookmarkFilesHaveTheirLineCounts) {
  for (const long lines : {4096, 16384, 32767, 32768}) {
    SCOPED_TRACE(lines);
    ExpectBookmarkLines(Bytes(("bookmarks-" + std::to_string(lines) + ".htm").c_str()), lines);
  }
}

TEST_F(CorpusTest, TheRefusedFileIsTheLargestPlusOneLine) {
  const std::string largest = Bytes("bookmarks-32767.htm");
  const std::string refused = Bytes("bookmarks-32768.htm");
  const std::size_t lastLine = largest.rfind("\r\n", largest.size() - 3) + 2;
  EXPECT_EQ(refused, largest.substr(0, lastLine) + "<HR>\r\n" + largest.substr(lastLine));
}

TEST_F(CorpusTest, WideFileIsEightMiBWithoutACarriageReturn) {
  const std::string wide = Bytes("wide-lf.htm");
  EXPECT_EQ(wide.size(), 8u * 1024 * 1024);
  EXPECT_EQ(wide.find('\r'), std::string::npos);
  EXPECT_EQ(wide.find('\x1a'), std::string::npos);
  EXPECT_EQ(wide.back(), '\n');
  EXPECT_EQ(Imported("wide-lf.htm"), 1);
}

TEST_F(CorpusTest, SameBytesOnEveryRun) {
  TempDir again;
  WriteCorpus(again.Path());
  for (const char* name : CorpusNames) EXPECT_EQ(ReadFile(again.File(name)), Bytes(name)) << name;
}

// The import into a full list adds the smallest file to the largest one's entries.
TEST_F(CorpusTest, FullListLeavesRoomForTheSmallestFile) {
  const int largest = Imported("bookmarks-32767.htm");
  const int smallest = Imported("bookmarks-4096.htm");
  EXPECT_GT(largest, 25000);
  EXPECT_GT(smallest, 3000);
  EXPECT_LE(largest + smallest, links::MaxEntries);
}

TEST_F(CorpusTest, OnlyACompleteCorpusOfThisGeneratorCounts) {
  TempDir other;
  EXPECT_FALSE(HasCorpus(other.Path()));
  WriteCorpus(other.Path());
  EXPECT_TRUE(HasCorpus(other.Path()));
  other.Write("corpus-version", "linkfang bench corpus 0\n");
  EXPECT_FALSE(HasCorpus(other.Path()));
  WriteCorpus(other.Path());
  std::filesystem::remove(other.Path() / "wide-lf.htm");
  EXPECT_FALSE(HasCorpus(other.Path()));
}

}  // namespace
}  // namespace bench
