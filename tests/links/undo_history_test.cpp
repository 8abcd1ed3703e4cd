#include "links/undo_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "links/captions.h"
#include "links/change_recorder.h"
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

Flagged WithFlags(const MemoryLinkList& list) {
  Flagged all;
  for (int i = 0; i < list.EntryCount(); ++i) all.emplace_back(list.EntryAt(i), list.IsSelected(i));
  return all;
}

void Select(MemoryLinkList& list, const std::vector<int>& positions) {
  for (const int p : positions) list.SetSelected(p, true);
}

std::vector<int> SelectedPositions(const MemoryLinkList& list) {
  std::vector<int> selected;
  for (int i = 0; i < list.EntryCount(); ++i)
    if (list.IsSelected(i)) selected.push_back(i);
  return selected;
}

// The Kill command as the window runs it: the step first, then the deletion.
void kill(MemoryLinkList& list, UndoHistory& history) {
  const std::vector<int> selected = SelectedPositions(list);
  ListChange undo = RemovalChange(list, selected, selected);
  for (auto p = selected.rbegin(); p != selected.rend(); ++p) list.DeleteEntry(*p);
  history.Record(std::move(undo), list, "Kill");
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  // An Import command of the files, recorded as the window records it, a failure included.
  void ImportFiles(const std::vector<std::string>& files) {
    ChangeRecorder recorder(list);
    try {
      for (const auto& file : files) Import(file, recorder, caption);
    } catch (const Failure&) {
      history.Record(recorder.Take(), list, "Drop");
      throw;
    }
    history.Record(recorder.Take(), list, "Drop");
  }
  std::string Page(const std::string& lines) {
    return dir.Write("page" + std::to_string(++pages) + ".htm", lines);
  }
  void Undo() { Select(list, history.Undo(list).value()); }
  void Redo() { Select(list, history.Redo(list).value()); }

  testing::TempDir dir;
  int pages = 0;
  MemoryLinkList list;
  LatestCaption caption;
  UndoHistory history;
};

// Every command back to the start and forward again, the list and its selection as they were
// at each point.
TEST_F(UndoHistoryTest, TakesBackImportKillAndUrlSaveNewestFirstAndMakesThemAgain) {
  std::vector<Flagged> states{WithFlags(list)};
  const auto a =
      Page("<a href=\"http://a.example\">Alpha</a>\r\n<a href=\"http://b.example\">Beta</a>\r\n");
  const auto b =
      Page("<a href=\"http://c.example\">Gamma</a>\r\n<a href=\"http://a.example\">Alpha</a>\r\n");
  ImportFiles({a, b});  // one drop of two files: one step
  states.push_back(WithFlags(list));
  list.SetSelected(0, true);
  list.SetSelected(2, true);
  states.back() = WithFlags(list);
  kill(list, history);
  states.push_back(WithFlags(list));
  {
    ListChange undo = RemovalChange(list, {0});
    WriteUrlList(list, dir.File("urls.TXT"), caption);
    history.Record(std::move(undo), list, "Save URL List");
  }
  states.push_back(WithFlags(list));
  ASSERT_EQ(states[1].size(), 3u);
  // The command each state was reached by: what Undo names there, and Redo one state before.
  const std::vector<std::string> commands{"", "Drop", "Kill", "Save URL List"};
  EXPECT_EQ(history.UndoCommand(), "Save URL List");
  EXPECT_EQ(history.RedoCommand(), "");
  ASSERT_EQ(states[2], (Flagged{{"Beta\xB0 http://b.example", false}}));
  ASSERT_TRUE(states[3].empty());

  for (int s = 2; s >= 0; --s) {
    ASSERT_TRUE(history.CanUndo());
    Undo();
    EXPECT_EQ(WithFlags(list), states[s]) << "after undoing to state " << s;
    EXPECT_EQ(history.UndoCommand(), commands[s]);
    EXPECT_EQ(history.RedoCommand(), commands[s + 1]);
  }
  EXPECT_FALSE(history.CanUndo());
  Undo();  // nothing left: nothing happens
  EXPECT_EQ(WithFlags(list), states[0]);
  for (int s = 1; s <= 3; ++s) {
    ASSERT_TRUE(history.CanRedo());
    Redo();
    EXPECT_EQ(WithFlags(list), states[s]) << "after redoing to state " << s;
    EXPECT_EQ(history.UndoCommand(), commands[s]);
    EXPECT_EQ(history.RedoCommand(), s < 3 ? commands[s + 1] : "");
  }
  EXPECT_FALSE(history.CanRedo());
}

// A title continued on the next line replaces the entry an earlier file gave; taking the
// import back brings that entry back, with its selection.
TEST_F(UndoHistoryTest, TakingBackAContinuationBringsBackTheEntryItReplaced) {
  ImportFiles({Page("<a href=\"http://a.example\">\r\n")});
  ASSERT_EQ(Entries(list), Lines{"Unknown Title\xB0 http://a.example"});
  list.SetSelected(0, true);
  ImportFiles({Page(
      "<a href=\"http://a.example\">\r\nAlpha</a>\r\n<a href=\"http://z.example\">Zed</a>\r\n")});
  ASSERT_EQ(Entries(list), (Lines{"Alpha\xB0 http://a.example", "Zed\xB0 http://z.example"}));
  Undo();
  EXPECT_EQ(WithFlags(list), (Flagged{{"Unknown Title\xB0 http://a.example", true}}));
  Redo();
  EXPECT_EQ(WithFlags(list),
            (Flagged{{"Alpha\xB0 http://a.example", false}, {"Zed\xB0 http://z.example", false}}));
}

// An entry that came and went within one import is no part of its step.
TEST_F(UndoHistoryTest, AnImportsStepHoldsItsEntriesByPositionUntilTheyLeaveTheList) {
  list.AddEntry("Kept\xB0 http://kept.example");
  ChangeRecorder recorder(list);
  Import(
      Page(
          "<a href=\"http://a.example\">\r\nAlpha</a>\r\n<a href=\"http://z.example\">Zed</a>\r\n"),
      recorder, caption);
  std::optional<ListChange> taken = recorder.Take();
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
      ImportFiles({Page(
          "<a href=\"http://a.example\">Alpha</a>\r\n<a href=\"http://b.example\">Beta</a>\r\n")}),
      EOutOfResources);
  ASSERT_EQ(list.EntryCount(), MaxEntries);
  Undo();
  EXPECT_EQ(Entries(list), before);
  Redo();
  EXPECT_EQ(list.EntryCount(), MaxEntries);
  EXPECT_EQ(list.EntryAt(0), "Alpha\xB0 http://a.example");
}

TEST_F(UndoHistoryTest, ANewCommandForgetsWhatWasUndoneAndAnEmptyOneIsNoStep) {
  ImportFiles({Page("<a href=\"http://a.example\">Alpha</a>\r\n")});
  ImportFiles({Page("<a href=\"http://b.example\">Beta</a>\r\n")});
  Undo();
  ASSERT_TRUE(history.CanRedo());
  ImportFiles({Page("<a href=\"http://a.example\">Alpha</a>\r\n")});  // nothing new: no step
  EXPECT_TRUE(history.CanRedo());
  ImportFiles({Page("<a href=\"http://c.example\">Gamma</a>\r\n")});
  EXPECT_FALSE(history.CanRedo());
  Undo();
  Undo();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(list.EntryCount(), 0);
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
  const ListChange told = RemovalChange(list, positions, SelectedPositions(list));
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
