// What the list keeps beside each entry's text (where its title ends, its kind, its source)
// must travel with the entry through everything that moves, copies or holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "links/change_recorder.h"
#include "links/entry.h"
#include "links/entry_order.h"
#include "links/entry_subset.h"
#include "links/errors.h"
#include "links/list_change.h"
#include "links/stored_link_list.h"
#include "links/undo_history.h"

namespace links {
namespace {

// The facts with the source by its name, so that facts from two lists compare.
using Told = std::tuple<std::string, std::size_t, TitleKind, std::string>;

std::vector<Told> ToldOf(const LinkList& list) {
  std::vector<Told> all;
  for (int i = 0; i < list.EntryCount(); ++i) {
    const EntryFacts facts = list.FactsAt(i);
    all.emplace_back(list.EntryAt(i), facts.titleLength, facts.kind, facts.source);
  }
  return all;
}

// Entries whose first separator is not where their title ends, of both kinds and sources.
struct Given {
  std::string title, url;
  TitleKind kind;
  std::string source;
};
const std::vector<Given> given = {
    {"\xD1\x81\xD0\xB0 \xD0\xB1", "http://ru.example", TitleKind::Text, "/pages/ru.html"},
    {"deg\xB0 sign", "http://deg.example", TitleKind::Markup, "a.htm"},
    {"plain", "http://p.example/\xB0 x", TitleKind::Markup, ""},
    {"", "http://e.example", TitleKind::Text, "a.htm"},
};

void AddGiven(LinkList& list) {
  for (const Given& g : given) {
    const std::string entry = MakeEntry(g.title, g.url);
    list.AddEntry(entry, {KeptTitleLength(g.title.size(), g.url.size()), g.kind, g.source});
  }
}

std::vector<Told> Expected() {
  std::vector<Told> all;
  for (const Given& g : given)
    all.emplace_back(MakeEntry(g.title, g.url), g.title.size(), g.kind, g.source);
  std::sort(all.begin(), all.end(),
            [](const Told& a, const Told& b) { return EntryLess(std::get<0>(a), std::get<0>(b)); });
  return all;
}

// A list that places new entries at once, and one that places them later, as an import does.
class PlacingList : public MemoryLinkList {
 public:
  explicit PlacingList(bool later) : m_later(later) {}

 protected:
  bool PlacesLater() const override { return m_later; }

 private:
  bool m_later;
};

TEST(EntryFacts, StayWithTheirEntriesWhereverTheyTakeTheirPlace) {
  for (const bool later : {false, true}) {
    PlacingList list(later);
    AddGiven(list);
    EXPECT_EQ(ToldOf(list), Expected()) << later;
    std::vector<Given> sorted = given;
    std::sort(sorted.begin(), sorted.end(), [](const Given& a, const Given& b) {
      return EntryLess(MakeEntry(a.title, a.url), MakeEntry(b.title, b.url));
    });
    for (int i = 0; i < list.EntryCount(); ++i) {
      EXPECT_EQ(EntryTitle(list, i), sorted[static_cast<std::size_t>(i)].title);
      EXPECT_EQ(EntryURL(list, i), sorted[static_cast<std::size_t>(i)].url);
    }
  }
}

TEST(EntryFacts, ABareTextEndsItsTitleAtItsFirstSeparator) {
  MemoryLinkList list;
  list.AddEntry("a\xB0 b\xB0 http://c.example");
  list.AddEntry("xhttp://none.example");
  EXPECT_EQ(ToldOf(list),
            (std::vector<Told>{{"a\xB0 b\xB0 http://c.example", 1, TitleKind::Markup, ""},
                               {"xhttp://none.example", NoSeparator, TitleKind::Markup, ""}}));
  EXPECT_EQ(EntryURL(list, 1), "http://none.example");
  EXPECT_THROW(list.FactsAt(2), EStringListError);
}

TEST(EntryFacts, SurviveCopiesAndTheCompactionOfManyDeletes) {
  MemoryLinkList list;
  AddGiven(list);
  // More than the store tolerates of dropped entries, so that it copies itself afresh; 0xFF
  // sorts them behind the given ones.
  for (int i = 0; i < 5000; ++i) {
    std::string title = "\xFF";
    title += std::to_string(i);
    list.AddEntry(MakeEntry(title, "http://f"));
  }
  list.DeleteEntries(static_cast<int>(given.size()), 5000);
  EXPECT_EQ(ToldOf(list), Expected());
  const MemoryLinkList copy = list;
  list = MemoryLinkList();
  EXPECT_EQ(ToldOf(copy), Expected());
  EXPECT_EQ(ToldOf(EntrySubset(copy, {0, 1, 2, 3})), Expected());
}

TEST(EntryFacts, ShownURLsAreSplitWhereTheTitleEnds) {
  MemoryLinkList list;
  AddGiven(list);
  list.ShowURLs(true);
  std::vector<std::string> urls;
  for (int i = 0; i < list.EntryCount(); ++i) urls.emplace_back(list.EntryAt(i));
  std::vector<std::string> want;
  for (const Told& t : Expected()) want.emplace_back(EntryURL(std::get<0>(t), std::get<1>(t)));
  EXPECT_EQ(urls, want);
  list.ShowURLs(false);
  EXPECT_EQ(ToldOf(list), Expected());
}

TEST(EntryFacts, AnEntryTakenOutKeepsThemOutsideTheListAndBack) {
  MemoryLinkList list;
  AddGiven(list);
  HeldEntry held;
  const std::string ru = MakeEntry(given[0].title, given[0].url);
  ASSERT_TRUE(list.DeleteEqualEntry(ru, &held));
  EXPECT_EQ(held.facts.titleLength, given[0].title.size());
  EXPECT_EQ(held.facts.kind, TitleKind::Text);
  EXPECT_EQ(held.facts.source, given[0].source);

  // Killed and taken back, every entry; then made again and taken back once more.
  list.AddEntry(held.text, held.facts);
  UndoHistory history;
  std::vector<int> all = {0, 1, 2, 3};
  ListChange undo = RemovalChange(list, all, {});
  list.DeleteEntries(0, 4);
  history.Record(std::move(undo), list);
  ASSERT_TRUE(history.Undo(list));
  EXPECT_EQ(ToldOf(list), Expected());
  ASSERT_TRUE(history.Redo(list));
  EXPECT_EQ(list.EntryCount(), 0);
  ASSERT_TRUE(history.Undo(list));
  EXPECT_EQ(ToldOf(list), Expected());
}

TEST(EntryFacts, AnImportTakenBackAndMadeAgainKeepsThem) {
  MemoryLinkList list;
  list.AddEntry("before\xB0 http://b.example");
  UndoHistory history;
  {
    ChangeRecorder recorder(list);
    AddGiven(recorder);
    history.Record(recorder.Take(), list);
  }
  ASSERT_TRUE(history.Undo(list));
  EXPECT_EQ(list.EntryCount(), 1);
  ASSERT_TRUE(history.Redo(list));
  std::vector<Told> want = Expected();
  want.insert(want.begin() + 1, {"before\xB0 http://b.example", 6, TitleKind::Markup, ""});
  EXPECT_EQ(ToldOf(list), want);
}

}  // namespace
}  // namespace links
