#include "links/change_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "links/list_change.h"
#include "links/stored_link_list.h"
#include "links/undo_history.h"
#include "tests/links/list_contents.h"

namespace links {
namespace {

using testing::Entries;
using Lines = std::vector<std::string>;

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
    std::optional<ListChange> step = recorder.Take();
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
std::uint64_t LengthHash(std::string_view text) noexcept { return text.size(); }

TEST(ChangeRecorder, KnowsTheChangeExactlyOrSaysItCannot) {
  MemoryLinkList list;
  const std::string old = "Old\xB0 http://o.example/long";
  list.AddEntry(old);
  {
    ChangeRecorder recorder(list, LengthHash);
    recorder.AddEntry("A1\xB0 http://a");
    recorder.AddEntry("Cc\xB0 http://c.example");
    recorder.DeleteEntry(recorder.FindEntry("Cc\xB0 http://c.example"));
    recorder.DeleteEntry(recorder.FindEntry(old));
    recorder.AddEntry(old);  // the same text again: no change
    std::optional<ListChange> step = recorder.Take();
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
    ChangeRecorder recorder(copy, LengthHash);
    recorder.AddEntry("A1\xB0 http://a");
    recorder.AddEntry("B1\xB0 http://b");
    std::optional<ListChange> step = recorder.Take();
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
    ChangeRecorder recorder(copy, LengthHash);
    if (calls.removeOld) recorder.DeleteEntry(0);
    for (const auto& text : calls.added) recorder.AddEntry(text);
    EXPECT_FALSE(recorder.Take()) << calls.name;
  }
}

// From a list that was empty when the recording began, every entry at its end is an added one:
// exact even with a hash that collides at will. Once taken, the recorder goes on from the list
// as it then is.
TEST(ChangeRecorder, FromAnEmptyListTakesEveryEntryWhateverTheHash) {
  MemoryLinkList list;
  ChangeRecorder recorder(list, LengthHash);
  recorder.AddEntry("A1\xB0 http://a");
  recorder.AddEntry("B1\xB0 http://b");
  recorder.AddEntry("C1\xB0 http://c");
  recorder.DeleteEntry(recorder.FindEntry("B1\xB0 http://b"));
  recorder.ReplaceEntry(0, "D1\xB0 http://d");
  std::optional<ListChange> step = recorder.Take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->remove, (std::vector<int>{0, 1}));
  EXPECT_TRUE(step->add.empty());

  // The list is not empty now: an added entry of the hash of one there before is unknown.
  recorder.AddEntry("E1\xB0 http://e");
  EXPECT_FALSE(recorder.Take());
  recorder.DeleteEntries(0, recorder.EntryCount());
  step = recorder.Take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->add.size(), 3u);
  recorder.AddEntry("F1\xB0 http://f");
  step = recorder.Take();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->remove, std::vector<int>{0});
}

}  // namespace
}  // namespace links
