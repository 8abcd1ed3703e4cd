#include "report/rescan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/import.h"
#include "links/line_reader.h"
#include "links/stored_link_list.h"
#include "tests/links/temp_dir.h"

namespace report {
namespace {

std::vector<std::string> EntriesOf(const ImportRecord& record) {
  std::vector<std::string> entries;
  for (const auto& step : record.Steps()) entries.emplace_back(record.Entry(step));
  return entries;
}

class RescanTest : public ::testing::Test {
 protected:
  // The import's record of bytes, and the same import's entries as a record that keeps them.
  void Import(const std::string& bytes) {
    path = dir.Write("page.htm", bytes);
    links::MemoryLinkList list, again;
    links::LatestCaption caption;
    // An entry from before, so that duplicates and removals happen.
    list.AddEntry("Unknown Title\xB0 http://old.example");
    again.AddEntry("Unknown Title\xB0 http://old.example");
    record = ImportRecord("");
    kept = ImportRecord("", true);
    links::Import(path, list, caption, &record);
    links::Import(path, again, caption, &kept);
  }

  // The file, now holding bytes, scanned again against the record of the import.
  std::optional<Rescan> RescanOf(const std::string& bytes) {
    dir.Write("page.htm", bytes);
    links::LineReader reader(path);
    FileLines lines;
    return RescanLines(record, reader, lines);
  }

  links::testing::TempDir dir;
  std::string path;
  ImportRecord record{""};
  ImportRecord kept{"", true};
};

// The line reader reads the file in blocks: wherever a block ends in the page, inside a line,
// between a CR and its LF, at a 0x1A, the rescan must give the import's entries.
TEST_F(RescanTest, GivesTheImportsEntriesWhereverTheBlocksEnd) {
  std::string page = "<a href=\"http://old.example\">\r\nnext</a> <a href=\"http://ab\">s</a>\r\n";
  page += "<A HREF=\"HTTP://B.EXAMPLE/index.html\">B\n\x01</A>\r\r\n\r\n";
  page += std::string(300, 'x') + "<a href=\"http://far.example\">cut</a>\r\n";
  page += "<a href=\"http://c.example\">" + std::string(250, 't') + "\r\n" + std::string(150, 'u');
  page += "</a>\x1A<a href=\"http://never.example\">n</a>";
  const std::string filler = std::string(62, 'x') + "\r\n";
  for (std::size_t before = 1; before <= page.size(); before += 7) {
    SCOPED_TRACE(before);
    std::string bytes;
    while (bytes.size() + filler.size() <= links::ReadBlockSize - before) bytes += filler;
    bytes.append(links::ReadBlockSize - before - bytes.size(), 'y');
    bytes += page;
    Import(bytes);
    ASSERT_GE(record.Steps().size(), 6u);
    const auto again = RescanOf(bytes);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(EntriesOf(again->steps), EntriesOf(kept));
  }
}

TEST_F(RescanTest, RefusesLinesThatNoLongerGiveTheSteps) {
  Import("<a href=\"http://a.example\">A</a>\r\n<a href=\"http://b.example\">B</a>\r\n");
  EXPECT_TRUE(
      RescanOf("<a href=\"http://a.example\">A</a>\r\n<a href=\"http://b.example\">B</a>\r\n"));
  // Same length, but the second anchor now stands elsewhere and its URL is short.
  EXPECT_FALSE(
      RescanOf("<a href=\"http://a.example\">A</a>\r\n <a href=\"http://b\">B</a>xxxxxxx\r\n"));
  EXPECT_FALSE(RescanOf("no anchors at all\r\n"));
}

}  // namespace
}  // namespace report
