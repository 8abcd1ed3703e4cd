/*
 * Checks that loose positions are gathered into runs of neighbours, that given runs are merged,
 * and that a deletion by positions removes just those entries. A run is a first position and a
 * count, so {3, 3} covers 3, 4 and 5. The two table-driven tests compare whole vectors, so the
 * order of the runs counts as well as their extent. The last test works on a real list and reads
 * back what remains.
 */
#include "links/entry_deletion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "links/stored_link_list.h"
#include "tests/links/case_name.h"

namespace links {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// the namespace of EntryRun.
void PrintTo(EntryRun run, std::ostream* out) {
  *out << '{' << run.first << ", " << run.count << '}';
}

namespace {

using Runs = std::vector<EntryRun>;

struct PositionsCase {
  const char* name;
  std::vector<int> positions;
  Runs runs;
};

class RunsOfTest : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(RunsOfTest, GivesTheFewestRunsLowestFirst) {
  EXPECT_EQ(RunsOf(GetParam().positions), GetParam().runs);
}

// A repeated position counts once: 2, 2, 3, 3, 3 gives {2, 2}, not a count of five.
INSTANTIATE_TEST_SUITE_P(
    Positions, RunsOfTest,
    ::testing::Values(PositionsCase{"empty", {}, {}}, PositionsCase{"single", {7}, {{7, 1}}},
                      PositionsCase{"first_position", {0}, {{0, 1}}},
                      PositionsCase{"adjacent", {3, 4, 5}, {{3, 3}}},
                      PositionsCase{"gaps", {0, 2, 3, 5, 9}, {{0, 1}, {2, 2}, {5, 1}, {9, 1}}},
                      PositionsCase{"unsorted", {5, 3, 9, 4, 0}, {{0, 1}, {3, 3}, {9, 1}}},
                      PositionsCase{"duplicates", {2, 2, 3, 3, 3, 6, 6}, {{2, 2}, {6, 1}}},
                      PositionsCase{"unsorted_duplicates", {4, 1, 2, 4, 1, 3}, {{1, 4}}}),
    testing::CaseName());

struct RunsCase {
  const char* name;
  Runs given;
  Runs joined;
};

class JoinRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(JoinRunsTest, JoinsRunsThatOverlapOrTouch) {
  // For example, {4, 4} covers 4 to 7 and {2, 3} covers 2 to 4, so together they are 2 to 7, {2,
  // 6}.
  EXPECT_EQ(JoinRuns(GetParam().given), GetParam().joined);
}

// As a view's selection gives its ranges: in the order they were selected, one maybe inside
// another.
INSTANTIATE_TEST_SUITE_P(
    Runs, JoinRunsTest,
    ::testing::Values(RunsCase{"apart", {{0, 2}, {5, 1}}, {{0, 2}, {5, 1}}},
                      RunsCase{"touching", {{0, 2}, {2, 3}}, {{0, 5}}},
                      RunsCase{"overlapping", {{4, 4}, {2, 3}}, {{2, 6}}},
                      RunsCase{"inside_another", {{1, 9}, {3, 2}, {12, 1}}, {{1, 9}, {12, 1}}},
                      RunsCase{
                          "unsorted_apart", {{9, 1}, {0, 1}, {4, 2}}, {{0, 1}, {4, 2}, {9, 1}}}),
    testing::CaseName());

// Runs and single entries alike, the first and the last position included.
TEST(DeleteEntriesAt, DeletesExactlyThePositionsGiven) {
  MemoryLinkList list;
  // Already in the list's sorting order, so each entry's position equals the digit in its URL.
  for (const char* e : {"a\xB0 http://0", "b\xB0 http://1", "c\xB0 http://2", "d\xB0 http://3",
                        "e\xB0 http://4", "f\xB0 http://5"})
    list.AddEntry(e);
  // The positions are those before the call: removing 0 must not shift what 2, 3 and 5 mean.
  DeleteEntriesAt(list, {0, 2, 3, 5});
  ASSERT_EQ(list.EntryCount(), 2);
  EXPECT_EQ(list.EntryAt(0), "b\xB0 http://1");
  EXPECT_EQ(list.EntryAt(1), "e\xB0 http://4");
  DeleteEntriesAt(list, {});
  EXPECT_EQ(list.EntryCount(), 2);
}

}  // namespace
}  // namespace links
