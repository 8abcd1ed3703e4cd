/*
 * Checks the two functions that pick entries out of a list by position: RepeatedAddresses, for
 * entries whose address already stands further up, and MatchingEntries, for entries that hold a
 * text. Each case builds its own MemoryLinkList through ListOf and compares the whole vector of
 * positions, so a missing, extra or misplaced position fails it. Positions count from 0 in the
 * list's sorted order, not in the order a case writes its entries.
 */
#include "links/list_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/stored_link_list.h"
#include "tests/links/case_name.h"

namespace links {
namespace {

using Positions = std::vector<int>;

MemoryLinkList ListOf(const std::vector<std::string>& entries) {
  MemoryLinkList list;
  for (const auto& e : entries) list.AddEntry(e);
  return list;
}

struct RepeatCase {
  const char* name;
  std::vector<std::string> entries;  // added in this order; the list sorts them
  // The first holder of an address in sorted order is left out, whichever was added first. With
  // "Other" at 0 and "Qt" at 1, "Qt Project" and "The Qt Company" give {2, 3}, although "The Qt
  // Company" was added before both.
  Positions repeated;
};

class RepeatedAddressesTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedAddressesTest, PicksEveryEntryWhoseAddressAnEarlierOneHas) {
  const MemoryLinkList list = ListOf(GetParam().entries);
  EXPECT_EQ(RepeatedAddresses(list), GetParam().repeated);
}

// 20 bytes of prefix and 80 of padding. A comparison that stopped after 100 bytes would take the
// "/more" address for a repeat too and give {1, 2} instead of {2}.
const std::string longAddress = "http://long.example/" + std::string(80, 'p');  // 100 bytes

INSTANTIATE_TEST_SUITE_P(
    Lists, RepeatedAddressesTest,
    ::testing::Values(
        RepeatCase{"empty_list", {}, {}},
        RepeatCase{"no_repeat", {"A\xB0 http://a.example", "B\xB0 http://b.example"}, {}},
        // Sorted: "Qt", "Qt Project", "The Qt Company": the first keeps the address.
        RepeatCase{"one_address_under_three_titles",
                   {"The Qt Company\xB0 http://qt.example", "Qt Project\xB0 http://qt.example",
                    "Qt\xB0 http://qt.example", "Other\xB0 http://other.example"},
                   {2, 3}},
        RepeatCase{"ascii_case_folded",
                   {"A\xB0 http://Case.Example/Path", "B\xB0 HTTP://CASE.EXAMPLE/PATH"},
                   {1}},
        // Only ASCII letters fold: 0xC4 and 0xE4 are two addresses.
        RepeatCase{"accented_letters_differ",
                   {"A\xB0 http://\xC4.example", "B\xB0 http://\xE4.example"},
                   {}},
        RepeatCase{
            "trailing_slash_differs", {"A\xB0 http://a.example", "B\xB0 http://a.example/"}, {}},
        // The list reads an address whole: cut at 100 bytes it is another address.
        RepeatCase{
            "address_cut_at_100_bytes",
            {"A\xB0 " + longAddress, "B\xB0 " + longAddress + "/more", "C\xB0 " + longAddress},
            {2}},
        // No separator: the address is read from the entry's second byte on.
        RepeatCase{"entry_without_separator",
                   {"xhttp://bare.example", "Title\xB0 http://bare.example"},
                   {1}}),
    testing::CaseName());

struct MatchCase {
  const char* name;
  // Looked for in title and address separately: "Title\xB0 http" stands in a raw entry but runs
  // across the separator, so it picks nothing.
  std::string text;
  Positions matching;
};

// In list order: 0 "Debian News", 1 "Qt Project", 2 "The Linux Kernel", 3 "Title", 4 "\xC4rger".
const std::vector<std::string> MatchEntries = {
    "Qt Project\xB0 http://www.qt.example/Downloads", "Debian News\xB0 http://www.debian.example",
    "The Linux Kernel\xB0 http://kernel.example", "\xC4rger\xB0 http://umlaut.example",
    "Title\xB0 http://split.example"};

class MatchingEntriesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingEntriesTest, PicksTheEntriesWhoseTitleOrAddressHoldsTheText) {
  const MemoryLinkList list = ListOf(MatchEntries);
  // The expected positions hold only for the sorted order. "Debian News" is written second but
  // must come first; if it does not, the case stops here instead of reporting misleading
  // positions.
  ASSERT_EQ(list.EntryAt(0), MatchEntries[1]);
  EXPECT_EQ(MatchingEntries(list, GetParam().text), GetParam().matching);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MatchingEntriesTest,
    ::testing::Values(MatchCase{"empty_text_picks_none", "", {}},
                      MatchCase{"in_a_title", "News", {0}},
                      MatchCase{"in_an_address", "downloads", {1}},
                      MatchCase{"ascii_case_ignored", "QT PROJ", {1}},
                      MatchCase{"in_title_or_address_of_several", "example", {0, 1, 2, 3, 4}},
                      MatchCase{"accented_letter_case_kept", "\xE4rger", {}},
                      MatchCase{"accented_letter_as_is", "\xC4rg", {4}},
                      MatchCase{"not_across_the_separator", "Title\xB0 http", {}},
                      MatchCase{"no_entry_holds_it", "gnome", {}}),
    testing::CaseName());

}  // namespace
}  // namespace links
