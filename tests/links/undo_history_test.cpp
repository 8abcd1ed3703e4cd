#include "links/undo_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "links/captions.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/list_change.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using testing::Entries;
using Lines = std::vector<std::string>;
using Flagged = std::vector<std::pair<std::string, bool>>;

Flagged withFlags(const MemoryLinkList& list) {
  Flagged all;
  for (int i = 0; i < list.EntryCount(); ++i) all.emplace_back(list.EntryAt(i), list.IsSelected(i));
  return all;
}

void select(MemoryLinkList& list, const std::vector<int>& positions) {
  for (const int p : positions) list.SetSelected(p, true);
}

std::vector<int> selectedPositions(const MemoryLinkList& list) {
  std::vector<int> selected;
  for (int i = 0; i < list.EntryCount(); ++i)
    if (list.IsSelected(i)) selected.push_back(i);
  return selected;
}

// The Kill command as the window runs it: the step first, then the deletion.
void kill(MemoryLinkList& list, UndoHistory& history) {
  const std::vector<int> selected = selectedPositions(list);
  ListChange undo = RemovalChange(list, selected, selected);
  for (auto p = selected.rbegin(); p != selected.rend(); ++p) list.DeleteEntry(*p);
  history.Record(std::move(undo), list, "Kill");
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  // An Import command of the files, recorded as the window records it, a failure included.
  void importFiles(const std::vector<std::string>& files) {
    ChangeRecorder recorder(list);
    try {
      for (const auto& file : files) Import(file, recorder, caption);
    } catch (const Failure&) {
      history.Record(recorder.take(), list, "Drop");
      throw;
    }
    history.Record(recorder.take(), list, "Drop");
  }
  std::string page(const std::string& lines) {
    return dir.write("page" + std::to_string(++pages) + ".htm", lines);
  }
  void undo() { select(list, history.Undo(list).value()); }
  void redo() { select(list, history.Redo(list).value()); }

  testing::TempDir dir;
  int pages = 0;
  MemoryLinkList list;
  LatestCaption caption;
  UndoHistory history;
};

// Every command back to the start and forward again, the list and its selection as they were
// at each point.
TEST_F(UndoHistoryTest, TakesBackImportKillAndUrlSaveNewestFirstAndMakesThemAgain) {
  std::vector<Flagged> states{withFlags(list)};
  const auto a =
      page("<a href=\"http://a.example\">Alpha</a>\r\n<a href=\"http://b.example\">Beta</a>\r\n");
  const auto b =
      page("<a href=\"http://c.example\">Gamma</a>\r\n<a href=\"http://a.example\">Alpha</a>\r\n");
  importFiles({a, b});  // one drop of two files: one step
  states.push_back(withFlags(list));
  list.SetSelected(0, true);
  list.SetSelected(2, true);
  states.back() = withFlags(list);
  kill(list, history);
  states.push_back(withFlags(list));
  {
    ListChange undo = RemovalChange(list, {0});
    WriteUrlList(list, dir.file("urls.TXT"), caption);
    history.Record(std::move(undo), list, "Save URL List");
  }
  states.push_back(withFlags(list));
  ASSERT_EQ(states[1].size(), 3u);
  // The command each state was reached by: what Undo names there, and Redo one state before.
  const std::vector<std::string> commands{"", "Drop", "Kill", "Save URL List"};
  EXPECT_EQ(history.UndoCommand(), "Save URL List");
  EXPECT_EQ(history.RedoCommand(), "");
  ASSERT_EQ(states[2], (Flagged{{"Beta\xB0 http://b.example", false}}));
  ASSERT_TRUE(states[3].empty());

  for (int s = 2; s >= 0; --s) {
    ASSERT_TRUE(history.CanUndo());
    undo();
    EXPECT_EQ(withFlags(list), states[s]) << "after undoing to state " << s;
    EXPECT_EQ(history.UndoCommand(), commands[s]);
    EXPECT_EQ(history.RedoCommand(), commands[s + 1]);
  }
  EXPECT_FALSE(history.CanUndo());
  undo();  // nothing left: nothing happens
  EXPECT_EQ(withFlags(list), states[0]);
  for (int s = 1; s <= 3; ++s) {
    ASSERT_TRUE(history.CanRedo());
    redo();
    EXPECT_EQ(withFlags(list), states[s]) << "after redoing to state " << s;
    EXPECT_EQ(history.UndoCommand(), commands[s]);
    EXPECT_EQ(history.RedoCommand(), s < 3 ? commands[s + 1] : "");
  }
  EXPECT_FALSE(history.CanRedo());
}

// A title continued on the next line replaces the entry an earlier file gave; taking the
// import back brings that entry back, with its selection.
TEST_F(UndoHistoryTest, TakingBackAContinuationBringsBackTheEntryItReplaced) {
  importFiles({page("<a href=\"http://a.example\">\r\n")});
  ASSERT_EQ(Entries(list), Lines{"Unknown Title\xB0 http://a.example"});
  list.SetSelected(0, true);
  importFiles({page(
      "<a href=\"http://a.example\">\r\nAlpha</a>\r\n<a href=\"http://z.example\">Zed</a>\r\n")});
  ASSERT_EQ(Entries(list), (Lines{"Alpha\xB0 http://a.example", "Zed\xB0 http://z.example"}));
  undo();
  EXPECT_EQ(withFlags(list), (Flagged{{"Unknown Title\xB0 http://a.example", true}}));
  redo();
  EXPECT_EQ(withFlags(list),
            (Flagged{{"Alpha\xB0 http://a.example", false}, {"Zed\xB0 http://z.example", false}}));
}

// An entry that came and went within one import is no part of its step.
TEST_F(UndoHistoryTest, AnImportsStepHoldsItsEntriesByPositionUntilTheyLeaveTheList) {
  list.AddEntry("Kept\xB0 http://kept.example");
  ChangeRecorder recorder(list);
  Import(
      page(
          "<a href=\"http://a.example\">\r\nAlpha</a>\r\n<a href=\"http://z.example\">Zed</a>\r\n"),
      recorder, caption);
  std::optional<ListChange> taken = recorder.take();
  ASSERT_TRUE(taken);
  ListChange step = std::move(*taken);
  EXPECT_TRUE(step.add.empty());
  EXPECT_EQ(step.remove, (std::vector<int>{0, 2}));  // Alpha, Kept, Zed
  AppliedChange applied = ApplyChange(list, std::move(step));
  EXPECT_EQ(Entries(list), Lines{"Kept\xB0 http://kept.example"});
  EXPECT_TRUE(applied.inverse.remove.empty());
  ASSERT_EQ(applied.inverse.add.size(), 2u);
  EXPECT_EQ(applied.inverse.add[0].text, "Alpha\xB0 http://a.example");
}

// A failed import keeps what it added, and its step takes that back.
TEST_F(UndoHistoryTest, AFailedImportIsTakenBackAsFarAsItWent) {
  for (int i = 0; list.EntryCount() < MaxEntries - 1; ++i)
    list.AddEntry("Filler " + std::to_string(100000 + i) + "\xB0 http://filler.example");
  const Lines before = Entries(list);
  EXPECT_THROW(
      importFiles({page(
          "<a href=\"http://a.example\">Alpha</a>\r\n<a href=\"http://b.example\">Beta</a>\r\n")}),
      EOutOfResources);
  ASSERT_EQ(list.EntryCount(), MaxEntries);
  undo();
  EXPECT_EQ(Entries(list), before);
  redo();
  EXPECT_EQ(list.EntryCount(), MaxEntries);
  EXPECT_EQ(list.EntryAt(0), "Alpha\xB0 http://a.example");
}

TEST_F(UndoHistoryTest, ANewCommandForgetsWhatWasUndoneAndAnEmptyOneIsNoStep) {
  importFiles({page("<a href=\"http://a.example\">Alpha</a>\r\n")});
  importFiles({page("<a href=\"http://b.example\">Beta</a>\r\n")});
  undo();
  ASSERT_TRUE(history.CanRedo());
  importFiles({page("<a href=\"http://a.example\">Alpha</a>\r\n")});  // nothing new: no step
  EXPECT_TRUE(history.CanRedo());
  importFiles({page("<a href=\"http://c.example\">Gamma</a>\r\n")});
  EXPECT_FALSE(history.CanRedo());
  undo();
  undo();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(list.EntryCount(), 0);
}

// Random imports, deletions and replacements of entries: each step taken back and made again
// gives exactly the list it was made for.
TEST(ChangeRecorder, UndoAndRedoRestoreEveryListOfARandomRun) {
  std::mt19937 random(19);
  const auto word = [&] {
    static const std::string letters = "aAbBcC";
    std::string s;
    for (int n = 1 + random() % 3; n > 0; --n) s += letters[random() % letters.size()];
    return s + "\xB0 http://" + std::to_string(random() % 40);
  };
  MemoryLinkList list;
  UndoHistory history;
  std::vector<Lines> states{Entries(list)};
  for (int command = 0; command < 60; ++command) {
    ChangeRecorder recorder(list);
    for (int call = random() % 30; call > 0; --call) {
      const int n = recorder.EntryCount();
      switch (random() % 4) {
        case 0:
        case 1: {
          const std::string entry = word();
          if (recorder.FindEntry(entry) < 0) recorder.AddEntry(entry);
          break;
        }
        case 2:
          recorder.DeleteEntries(n == 0 ? 0 : static_cast<int>(random() % n), 1 + random() % 3);
          break;
        default:
          recorder.DeleteEntry(recorder.FindEntry(word()));
      }
    }
    std::optional<ListChange> step = recorder.take();
    ASSERT_TRUE(step);
    if (step->empty()) continue;
    history.Record(std::move(*step), list);
    states.push_back(Entries(list));
  }
  ASSERT_GT(states.size(), 30u);
  for (auto s = states.size() - 1; s-- > 0;) {
    history.Undo(list);
    ASSERT_EQ(Entries(list), states[s]) << "undone to " << s;
  }
  for (std::size_t s = 1; s < states.size(); ++s) {
    history.Redo(list);
    ASSERT_EQ(Entries(list), states[s]) << "redone to " << s;
  }
}

// Added entries are noted by hash. With a hash that collides at will (the length), the change
// is exact where every text of a hash is one text, and unknown, never wrong, where two differ.
std::uint64_t lengthHash(std::string_view text) noexcept { return text.size(); }

TEST(ChangeRecorder, KnowsTheChangeExactlyOrSaysItCannot) {
  MemoryLinkList list;
  const std::string old = "Old\xB0 http://o.example/long";
  list.AddEntry(old);
  {
    ChangeRecorder recorder(list, lengthHash);
    recorder.AddEntry("A1\xB0 http://a");
    recorder.AddEntry("Cc\xB0 http://c.example");
    recorder.DeleteEntry(recorder.FindEntry("Cc\xB0 http://c.example"));
    recorder.DeleteEntry(recorder.FindEntry(old));
    recorder.AddEntry(old);  // the same text again: no change
    std::optional<ListChange> step = recorder.take();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->remove, std::vector<int>{0});
    EXPECT_TRUE(step->add.empty());
    ApplyChange(list, std::move(*step));
    EXPECT_EQ(Entries(list), Lines{old});
  }
  {
    // Two added texts of one hash, and no removed entry of it: both are added ones.
    MemoryLinkList copy;
    copy.AddEntry(old);
    ChangeRecorder recorder(copy, lengthHash);
    recorder.AddEntry("A1\xB0 http://a");
    recorder.AddEntry("B1\xB0 http://b");
    std::optional<ListChange> step = recorder.take();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->remove, (std::vector<int>{0, 1}));
  }
  struct Calls {
    const char* name;
    std::vector<std::string> added;
    bool removeOld;
  };
  for (const Calls& calls : {Calls{"the removed one back and another of its hash",
                                   {old, "New\xB0 http://n.example/long"},
                                   true},
                             Calls{"an added one of the hash of one there before",
                                   {"New\xB0 http://n.example/long"},
                                   false},
                             Calls{"an added one of the hash of a removed one",
                                   {"Odd\xB0 http://d.example/long"},
                                   true}}) {
    MemoryLinkList copy;
    copy.AddEntry(old);
    ChangeRecorder recorder(copy, lengthHash);
    if (calls.removeOld) recorder.DeleteEntry(0);
    for (const auto& text : calls.added) recorder.AddEntry(text);
    EXPECT_FALSE(recorder.take()) << calls.name;
  }
}

// From a list that was empty when the recording began, every entry at its end is an added one:
// exact even with a hash that collides at will. Once taken, the recorder goes on from the list
// as it then is.
TEST(ChangeRecorder, FromAnEmptyListTakesEveryEntryWhateverTheHash) {
  MemoryLinkList list;
  ChangeRecorder recorder(list, lengthHash);
  recorder.AddEntry("A1\xB0 http://a");
  recorder.AddEntry("B1\xB0 http://b");
  recorder.AddEntry("C1\xB0 http://c");
  recorder.DeleteEntry(recorder.FindEntry("B1\xB0 http://b"));
  recorder.ReplaceEntry(0, "D1\xB0 http://d");
  std::optional<ListChange> step = recorder.take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->remove, (std::vector<int>{0, 1}));
  EXPECT_TRUE(step->add.empty());

  // The list is not empty now: an added entry of the hash of one there before is unknown.
  recorder.AddEntry("E1\xB0 http://e");
  EXPECT_FALSE(recorder.take());
  recorder.DeleteEntries(0, recorder.EntryCount());
  step = recorder.take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->add.size(), 3u);
  recorder.AddEntry("F1\xB0 http://f");
  step = recorder.take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->remove, std::vector<int>{0});
}

// Told which positions are selected, the step holds the same flags as when it asks each entry.
TEST(RemovalChange, TakesTheFlagsFromTheSelectedPositionsAsFromTheList) {
  MemoryLinkList list;
  for (const char* e : {"a\xB0 http://0", "b\xB0 http://1", "c\xB0 http://2", "d\xB0 http://3"})
    list.AddEntry(e);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  const std::vector<int> positions = {0, 1, 3};
  const ListChange asked = RemovalChange(list, positions);
  const ListChange told = RemovalChange(list, positions, selectedPositions(list));
  ASSERT_EQ(told.add.size(), 3u);
  for (std::size_t k = 0; k < told.add.size(); ++k) {
    EXPECT_EQ(told.add[k].text, asked.add[k].text);
    EXPECT_EQ(told.add[k].selected, asked.add[k].selected) << k;
  }
  EXPECT_FALSE(told.add[0].selected);
  EXPECT_TRUE(told.add[2].selected);
}

// A list changed past the history (by a command that made no step) is left alone.
TEST(UndoHistory, ForgetsItselfRatherThanUndoOnAListItDoesNotKnow) {
  MemoryLinkList list;
  UndoHistory history;
  list.AddEntry("A\xB0 http://a.example");
  history.Record(ListChange{{0}, {}}, list);
  list.AddEntry("B\xB0 http://b.example");
  EXPECT_FALSE(history.Undo(list));
  EXPECT_EQ(list.EntryCount(), 2);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(list), std::vector<int>());  // nothing left: nothing happens
}

TEST(UndoHistory, AChangeThatCannotBeTakenBackForgetsTheHistory) {
  MemoryLinkList list;
  UndoHistory history;
  list.AddEntry("A\xB0 http://a.example");
  history.Record(ListChange{{0}, {}}, list);
  ASSERT_TRUE(history.CanUndo());
  history.Record(std::optional<ListChange>(), list);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace links
