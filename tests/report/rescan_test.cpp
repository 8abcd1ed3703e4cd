#include "report/step_rebuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/import.h"
#include "links/stored_link_list.h"
#include "tests/links/temp_dir.h"

namespace report {
namespace {

std::vector<std::string> entriesOf(const ImportRecord& record) {
  std::vector<std::string> entries;
  for (const auto& step : record.Steps()) entries.emplace_back(record.Entry(step));
  return entries;
}

class StepRebuildTest : public ::testing::Test {
 protected:
  // The import's record of bytes, and the same import's entries as a record that keeps them.
  void import(const std::string& bytes) {
    path = dir.write("page.htm", bytes);
    links::MemoryLinkList list, again;
    links::LatestCaption caption;
    // An entry from before, so that duplicates and removals happen.
    list.AddEntry("Unknown Title\xB0 http://old.example");
    again.AddEntry("Unknown Title\xB0 http://old.example");
    links::Import(path, list, caption, &record);
    links::Import(path, again, caption, &kept);
  }

  std::optional<ImportRecord> rebuild(const std::string& bytes, std::size_t block) {
    LineTally tally;
    StepRebuild rebuilt(record);
    for (std::size_t at = 0; at < bytes.size(); at += block) {
      const auto part = std::string_view(bytes).substr(at, block);
      tally.Feed(part);
      rebuilt.Feed(part, at, tally);
    }
    return rebuilt.Finish();
  }

  links::testing::TempDir dir;
  std::string path;
  ImportRecord record{""};
  ImportRecord kept{"", true};
};

TEST_F(StepRebuildTest, GivesTheImportsEntriesWhereverTheBlocksEnd) {
  std::string bytes = "<a href=\"http://old.example\">\r\nnext</a> <a href=\"http://ab\">s</a>\r\n";
  bytes += "<A HREF=\"HTTP://B.EXAMPLE/index.html\">B\n\x01</A>\r\r\n\r\n";
  bytes += std::string(300, 'x') + "<a href=\"http://far.example\">cut</a>\r\n";
  bytes += "<a href=\"http://c.example\">" + std::string(250, 't') + "\r\n" + std::string(150, 'u');
  bytes += "</a>\x1A<a href=\"http://never.example\">n</a>";
  import(bytes);
  ASSERT_GE(record.Steps().size(), 6u);
  for (std::size_t block = 1; block <= bytes.size(); ++block) {
    SCOPED_TRACE(block);
    const auto rebuilt = rebuild(bytes, block);
    ASSERT_TRUE(rebuilt.has_value());
    EXPECT_EQ(entriesOf(*rebuilt), entriesOf(kept));
  }
}

TEST_F(StepRebuildTest, RefusesLinesThatNoLongerGiveTheSteps) {
  import("<a href=\"http://a.example\">A</a>\r\n<a href=\"http://b.example\">B</a>\r\n");
  EXPECT_TRUE(
      rebuild("<a href=\"http://a.example\">A</a>\r\n<a href=\"http://b.example\">B</a>\r\n", 7));
  // Same length, but the second anchor now stands elsewhere and its URL is short.
  EXPECT_FALSE(
      rebuild("<a href=\"http://a.example\">A</a>\r\n <a href=\"http://b\">B</a>xxxxxxx\r\n", 7));
  EXPECT_FALSE(rebuild("no anchors at all\r\n", 7));
}

}  // namespace
}  // namespace report
