/*
 * Checks MemoryLinkList: its sorted order, its search, its selection, its limits and its view of
 * URLs. Fixed examples pin the single rules; the random tests run the same calls on the list and
 * on a simpler model, such as a linear walk, a sorted vector or a list that places its entries at
 * once, and demand equal answers. The generators have fixed seeds, so a failure can be repeated.
 * Entries may be equal under SameEntry and yet differ in text, so many checks turn on which of
 * several equal entries is meant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "links/entry_order.h"
#include "links/errors.h"
#include "links/stored_link_list.h"
#include "tests/links/list_contents.h"

namespace links {
namespace {

using testing::Entries;

// Passes only if the call throws Failure, or a type derived from it, with exactly this message. An
// exception of another type leaves the function and fails the test that called it.
template <typename Failure>
void ExpectListIndexError(const std::function<void()>& call) {
  try {
    call();
    FAIL() << "no failure";
  } catch (const Failure& e) {
    EXPECT_STREQ(e.what(), "Listenindex außerhalb des zulässigen Bereichs");
  }
}

// Case does not count in the comparison, so the entries with A and a are equal and stay in the
// order they were added. The search gives the first of them, 0, while a trailing slash makes a
// different entry.
TEST(LinkList, KeepsEntriesInOrderAndFindsTheFirstEqualOne) {
  MemoryLinkList list;
  for (const char* e : {"b\xB0 http://b", "A\xB0 http://a", "c\xB0 http://c", "a\xB0 HTTP://A"})
    list.AddEntry(e);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"A\xB0 http://a", "a\xB0 HTTP://A",
                                                     "b\xB0 http://b", "c\xB0 http://c"}));
  EXPECT_EQ(list.FindEntry("a\xB0 http://a"), 0);
  EXPECT_EQ(list.FindEntry("C\xB0 HTTP://C"), 3);
  EXPECT_EQ(list.FindEntry("c\xB0 http://c/"), -1);
  EXPECT_EQ(MemoryLinkList().FindEntry("x"), -1);
}

// 1 to maxLength bytes of alphabet, drawn by random.
std::string RandomWord(std::mt19937& random, std::string_view alphabet, unsigned maxLength) {
  std::string s;
  for (unsigned n = 1 + random() % maxLength; n > 0; --n) s += alphabet[random() % alphabet.size()];
  return s;
}

// The binary search must agree with a walk over the list on any content the importer builds.
TEST(LinkList, FindEntryAgreesWithALinearWalkOnARandomList) {
  // Few letters and short words make equal entries frequent, which is where a binary search can
  // land on the wrong one of a run.
  std::mt19937 random(7);
  const auto word = [&] { return RandomWord(random, "aAbB\xB0 /:_\xC4\xE4", 6); };
  MemoryLinkList list;
  for (int i = 0; i < 3000; ++i) list.AddEntry(word());
  const auto all = Entries(list);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const auto& a, const auto& b) { return EntryLess(a, b); }));
  for (int i = 0; i < 500; ++i) {
    const auto probe = word();
    // The walk stops at the first match, so FindEntry must also give the first of several equal
    // entries, not just any.
    const auto walk =
        std::find_if(all.begin(), all.end(), [&](const auto& e) { return SameEntry(e, probe); });
    const int expected = walk == all.end() ? -1 : static_cast<int>(walk - all.begin());
    ASSERT_EQ(list.FindEntry(probe), expected) << probe;
  }
}

// Reading, replacing or asking for the selection at a bad index throws, with EListError for the
// selection and EStringListError for the text. Deletes outside the list are silently ignored.
TEST(LinkList, OutsideTheListReadsFailAndDeletesDoNothing) {
  MemoryLinkList list;
  ExpectListIndexError<EListError>([&] { list.IsSelected(0); });
  list.AddEntry("a");
  list.AddEntry("b");
  ExpectListIndexError<EStringListError>([&] { list.EntryAt(2); });
  ExpectListIndexError<EStringListError>([&] { list.EntryAt(-1); });
  ExpectListIndexError<EStringListError>([&] { list.ReplaceEntry(2, "x"); });
  ExpectListIndexError<EListError>([&] { list.IsSelected(2); });
  list.DeleteEntry(-1);
  list.DeleteEntry(2);
  list.DeleteEntries(5, 3);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"a", "b"}));
}

// The list goes from b, d to a, b, c, d, which moves the selected d from 1 to 3; deleting a and b
// brings it back to 1.
TEST(LinkList, SelectionStaysWithItsEntry) {
  MemoryLinkList list;
  list.AddEntry("b");
  list.AddEntry("d");
  list.SetSelected(1, true);
  list.AddEntry("a");
  list.AddEntry("c");
  EXPECT_TRUE(list.IsSelected(3));  // "d"
  list.DeleteEntries(0, 2);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(list.IsSelected(0));
  EXPECT_TRUE(list.IsSelected(1));
}

TEST(LinkList, ReplaceKeepsThePositionAndDeselects) {
  MemoryLinkList list;
  list.AddEntry("a\xB0 http://z");
  list.AddEntry("b\xB0 http://y");
  list.SetSelected(0, true);
  list.ReplaceEntry(0, "http://z");
  list.ReplaceEntry(1, "http://y");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"http://z", "http://y"}));
  EXPECT_FALSE(list.IsSelected(0));
}

TEST(LinkList, RefusesAnEntryBeyondItsCapacityAndKeepsWhatItHad) {
  MemoryLinkList list;
  for (int i = 0; i < MaxEntries; ++i) list.AddEntry(std::to_string(i));
  try {
    list.AddEntry("one more");
    FAIL() << "no failure";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Kann Zeile nicht einfügen");
  }
  EXPECT_EQ(list.EntryCount(), MaxEntries);
  EXPECT_EQ(list.FindEntry("one more"), -1);
}

// Deleting ranges across block boundaries must leave the same list as deleting one by one.
TEST(LinkList, DeletingRangesMatchesDeletingOneByOne) {
  MemoryLinkList ranged, single;
  for (int i = 0; i < 5000; ++i) {
    // 7 and 5000 have no common factor, so each number from 100000 to 104999 comes exactly once,
    // but scattered: i = 1 gives 100007 and i = 715 gives 100005. Equal length makes the order as
    // text the order as numbers.
    const auto e = std::to_string(100000 + i * 7 % 5000);
    ranged.AddEntry(e);
    single.AddEntry(e);
  }
  // The four ranges leave 4997, 3497, 3000 and 2999 entries. The third asks for 9999 from 3000 on,
  // where only 497 are left, so it must stop at the end.
  for (const auto& [first, count] :
       std::vector<std::pair<int, int>>{{0, 3}, {700, 1500}, {3000, 9999}, {1, 1}}) {
    ranged.DeleteEntries(first, count);
    // Always at the same index, since the entries behind it move up; once the end is reached the
    // remaining calls do nothing.
    for (int k = 0; k < count; ++k) single.DeleteEntry(first);
    ASSERT_EQ(Entries(ranged), Entries(single));
  }
  // This entry survived the deletes, so an equal one is added, which shows that inserting and
  // searching still work on the thinned blocks.
  ranged.AddEntry("100050");
  const auto after = Entries(ranged);
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
  EXPECT_EQ(ranged.EntryAt(ranged.FindEntry("100050")), "100050");
}

// Inserts and range deletes in any mix, across block splits and emptied blocks, against a plain
// sorted vector.
TEST(LinkList, MatchesASortedVectorUnderRandomAddsAndDeletes) {
  std::mt19937 random(11);
  MemoryLinkList list;
  std::vector<std::string> model;
  for (int round = 0; round < 20000; ++round) {
    // An empty model must lead to an add, because the other branch takes a remainder by its size.
    if (model.empty() || random() % 3 != 0) {
      const auto e = std::to_string(random() % 100000);
      list.AddEntry(e);
      // upper_bound puts a new entry behind its equals, the place the list has to choose too.
      model.insert(std::upper_bound(model.begin(), model.end(), e,
                                    [](const auto& a, const auto& b) { return EntryLess(a, b); }),
                   e);
    } else {
      const int first = static_cast<int>(random() % model.size());
      // Mostly 1 to 3 entries, but one time in ten up to 300. The count may run past the end: the
      // list has to cut it off itself, while the model needs the min below.
      const int count = 1 + static_cast<int>(random() % (random() % 10 == 0 ? 300 : 3));
      list.DeleteEntries(first, count);
      model.erase(model.begin() + first,
                  model.begin() + std::min<std::size_t>(model.size(), first + count));
    }
  }
  EXPECT_EQ(Entries(list), model);
}

// A list that shows its hooks' story in a mirror, placing new entries at once or later.
class MirroredList : public MemoryLinkList {
 public:
  explicit MirroredList(bool later) : m_later(later) {}
  std::vector<std::string> mirror;

 protected:
  bool PlacesLater() const override { return m_later; }
  // Reads the entry back from the list, so the hook must be called once the entry stands at pos.
  void Inserted(int pos) override { mirror.emplace(mirror.begin() + pos, EntryAt(pos)); }
  // last is included in the range, hence the + 1: 2 and 4 remove three entries.
  void AboutToRemove(int first, int last) override {
    mirror.erase(mirror.begin() + first, mirror.begin() + last + 1);
  }

 private:
  bool m_later;
};

// Entries that wait for their places must answer every call as if each had been placed when
// it came, also where the list holds entries that are SameEntry; and the hooks must tell the
// same changes, so that a view following them shows the list.
TEST(LinkList, PlacingLaterAnswersAsPlacingAtOnce) {
  std::mt19937 random(13);
  const auto word = [&] { return RandomWord(random, "aAbB\xB0 ", 4); };
  MirroredList later(true), atOnce(false);
  for (int round = 0; round < 20000; ++round) {
    const auto text = word();
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        later.AddEntry(text);
        atOnce.AddEntry(text);
        break;
      case 3: {
        HeldEntry a, b;
        // Equal entries can differ in case and selection, so comparing the text and the flag shows
        // that both lists removed the same one.
        ASSERT_EQ(later.DeleteEqualEntry(text, &a), atOnce.DeleteEqualEntry(text, &b)) << text;
        ASSERT_EQ(a.text, b.text);
        ASSERT_EQ(a.selected, b.selected);
        break;
      }
      case 4:
        // ContainsEntry tells only whether there is such an entry, so it is held against a search
        // in the other list.
        ASSERT_EQ(later.ContainsEntry(text), atOnce.FindEntry(text) != -1) << text;
        break;
      case 5:
        ASSERT_EQ(later.FindEntry(text), atOnce.FindEntry(text)) << text;
        break;
      case 6:
        if (atOnce.EntryCount() > 0) {
          const int i = static_cast<int>(random() % atOnce.EntryCount());
          later.SetSelected(i, true);
          atOnce.SetSelected(i, true);
        }
        break;
      default: {
        const int first =
            atOnce.EntryCount() ? static_cast<int>(random() % atOnce.EntryCount()) : 0;
        // On an empty list this deletes from 0 and must do nothing; at the last entry it removes
        // only one.
        later.DeleteEntries(first, 2);
        atOnce.DeleteEntries(first, 2);
        break;
      }
    }
    // Checked after each step, so entries still waiting for their places must be counted already.
    ASSERT_EQ(later.EntryCount(), atOnce.EntryCount());
  }
  // Gives the waiting entries their places, so that the contents, the mirror and the selection can
  // be compared position by position.
  later.PlaceEntries();
  EXPECT_EQ(Entries(later), Entries(atOnce));
  EXPECT_EQ(later.mirror, Entries(later));
  EXPECT_EQ(atOnce.mirror, Entries(atOnce));
  for (int i = 0; i < atOnce.EntryCount(); ++i)
    ASSERT_EQ(later.IsSelected(i), atOnce.IsSelected(i));
}

// While the URLs are shown every entry reads as its URL, unselected; hiding them gives the
// entries back, and emptying the list ends the view.
TEST(LinkList, ShowsURLsWithoutRewritingTheEntries) {
  MemoryLinkList list;
  list.AddEntry("b\xB0 http://a.example");
  list.AddEntry("a\xB0 http://z.example");
  list.AddEntry("no separator");
  list.SetSelected(0, true);
  list.ShowURLs(true);
  // The URLs stand in the order of their entries, a before b, and are not sorted anew. An entry
  // without the separator reads without its first byte.
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"http://z.example", "http://a.example", "o separator"}));
  EXPECT_FALSE(list.IsSelected(0));
  list.ShowURLs(false);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"a\xB0 http://z.example",
                                                     "b\xB0 http://a.example", "no separator"}));
  list.ShowURLs(true);
  list.DeleteEntries(0, list.EntryCount());
  list.AddEntry("c\xB0 http://c.example");
  // The new entry reads whole, though ShowURLs(false) was not called again.
  EXPECT_EQ(list.EntryAt(0), "c\xB0 http://c.example");
}

}  // namespace
}  // namespace links
