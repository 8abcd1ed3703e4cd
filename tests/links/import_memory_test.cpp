// Memory running out at each allocation of an import in turn, into an empty list and into one
// that holds entries: the import fails, and the list it leaves must be whole, every entry
// readable, in order, found by the duplicate test and no two the same, holding the entries it
// had and some of the file's; importing the file again then completes it.
// This test binary replaces the global operator new so that it can fail the n-th allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "links/captions.h"
#include "links/entry.h"
#include "links/entry_order.h"
#include "links/import.h"
#include "links/stored_link_list.h"
#include "tests/links/failing_new.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using testing::g_allocationsLeft;
using Lines = std::vector<std::string>;

// Anchors with titles closed on the next line and anchors seen twice, so that a continuation
// deletes an entry the import had just added and the duplicate test finds some.
std::string Page(int anchors) {
  std::string bytes;
  for (int i = 0; i < anchors; ++i) {
    const std::string n = std::to_string(1000 + i);
    if (i % 7 == 0)
      bytes += "<a href=\"http://h" + n + ".example/\">\r\nTitle " + n + "</a>\r\n";
    else
      bytes += "<A HREF=\"http://h" + n + ".example/\">Title " + n + "</A>\r\n";
    if (i % 5 == 0) bytes += "<a href=\"HTTP://H" + n + ".EXAMPLE\">Title " + n + "</a>\r\n";
  }
  return bytes;
}

void ExpectWhole(const MemoryLinkList& list, const Lines& before, const Lines& all, long n) {
  const Lines now = testing::Entries(list);
  ASSERT_EQ(static_cast<int>(now.size()), list.EntryCount()) << "allocation " << n;
  ASSERT_TRUE(std::is_sorted(now.begin(), now.end(),
                             [](const auto& a, const auto& b) { return EntryLess(a, b); }))
      << "allocation " << n;
  for (std::size_t i = 0; i < now.size(); ++i) {
    ASSERT_TRUE(std::find(all.begin(), all.end(), now[i]) != all.end()) << now[i];
    ASSERT_EQ(list.FindEntry(now[i]), static_cast<int>(i)) << "allocation " << n;
    if (i > 0) {
      ASSERT_FALSE(SameEntry(now[i - 1], now[i])) << "allocation " << n;
    }
  }
  for (const auto& e : before) {
    ASSERT_TRUE(std::find(now.begin(), now.end(), e) != now.end()) << "lost " << e;
  }
}

TEST(ImportMemory, LeavesAWholeListAtEveryAllocation) {
  testing::TempDir dir;
  const std::string path = dir.Write("links.htm", Page(400));
  MemoryLinkList reference;
  LatestCaption caption;
  Import(path, reference, caption);
  const Lines full = testing::Entries(reference);

  for (const bool prefilled : {false, true}) {
    MemoryLinkList start;
    if (prefilled)
      for (int i = 0; i < 300; ++i) start.AddEntry(full[static_cast<std::size_t>(i * 3 % 400)]);
    const Lines before = testing::Entries(start);
    Lines all = full;
    int failures = 0;
    for (long n = 0;; ++n) {
      MemoryLinkList list = start;
      bool outOfMemory = false;
      g_allocationsLeft.store(n);
      try {
        Import(path, list, caption);
      } catch (const std::bad_alloc&) {
        outOfMemory = true;
      }
      g_allocationsLeft.store(-1);
      ExpectWhole(list, before, all, n);
      Import(path, list, caption);
      ASSERT_EQ(testing::Entries(list), full) << "allocation " << n;
      if (!outOfMemory) break;
      ++failures;
    }
    EXPECT_GE(failures, 5) << "the import allocates less than expected; is operator new replaced?";
  }
}

}  // namespace
}  // namespace links
