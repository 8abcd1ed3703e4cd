#include "links/entry_subset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/captions.h"
#include "links/link_page.h"
#include "links/url_list.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

const std::vector<std::string> All = {"Alpha\xB0 http://a.example",
                                      "Beta & <b>\xB0 http://b.example/?x=\"1\"",
                                      "Gamma\xB0 http://c.example", "NoSeparatorHere",
                                      "Zeta\xB0 http://z.example/" + std::string(120, 'z')};

MemoryLinkList ListOf(const std::vector<std::string>& entries) {
  MemoryLinkList list;
  for (const auto& e : entries) list.AddEntry(e);
  return list;
}

// Saved in either form, the selected entries give the bytes that a list holding only them
// gives, and the list they came from keeps every entry.
TEST(EntrySubset, SavesAsTheWholeListOfTheSameEntriesWouldInBothForms) {
  testing::TempDir dir;
  const MemoryLinkList list = ListOf(All);
  const std::vector<int> selected = {1, 3, 4};
  MemoryLinkList subset = EntrySubset(list, selected);
  MemoryLinkList same = ListOf({All[1], All[3], All[4]});
  ASSERT_EQ(testing::Entries(subset), testing::Entries(same));

  // The page is titled with its name: the same name for both.
  const auto page = dir.File("part.htm");
  WriteLinkPage(subset, page, "12/24/26");
  const std::string subsetPage = testing::ReadFile(page);
  WriteLinkPage(same, page, "12/24/26");
  EXPECT_EQ(subsetPage, testing::ReadFile(page));
  EXPECT_NE(subsetPage.find("<br><br>3 URLs collected; 12/24/26\r\n"), std::string::npos);

  LatestCaption caption;
  WriteUrlList(subset, dir.File("part.TXT"), caption);
  WriteUrlList(same, dir.File("same.TXT"), caption);
  EXPECT_EQ(testing::ReadFile(dir.File("part.TXT")), testing::ReadFile(dir.File("same.TXT")));
  EXPECT_EQ(testing::ReadFile(dir.File("part.TXT")),
            "http://b.example/?x=\"1\"\r\noSeparatorHere\r\nhttp://z.example/" +
                std::string(120, 'z') + "\r\n");
  EXPECT_EQ(testing::Entries(list), testing::Entries(ListOf(All)));
}

TEST(EntrySubset, NoPositionsGiveAnEmptyList) {
  EXPECT_EQ(EntrySubset(ListOf(All), {}).EntryCount(), 0);
}

}  // namespace
}  // namespace links
