#include "links/entry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "links/entry_order.h"
#include "tests/links/case_name.h"

namespace links {
namespace {

using namespace std::string_literals;

TEST(MakeEntry, JoinsTitleSeparatorAndURL) {
  EXPECT_EQ(MakeEntry("Home", "http://a.example"), "Home\xB0 http://a.example");
}

// Only the title gives way when the whole would pass MaxEntryLength. With a URL of 60 bytes, 255 -
// 2 - 60 leaves 193 bytes of the 200-byte title.
TEST(MakeEntry, ShortensTheTitleSoSeparatorAndURLStayWhole) {
  const std::string url(60, 'u');
  const std::string entry = MakeEntry(std::string(200, 't'), url);
  EXPECT_EQ(entry.size(), MaxEntryLength);
  EXPECT_EQ(EntryURL(entry), url);
  EXPECT_EQ(EntryTitle(entry), std::string(193, 't'));

  const std::string full = MakeEntry(std::string(254, 't'), "http://x.example");
  EXPECT_EQ(full.size(), MaxEntryLength);
  EXPECT_EQ(EntryURL(full), "http://x.example");
}

// The title gives way, down to nothing; the URL never does, so only a URL longer than 253
// bytes makes an entry longer than 255.
TEST(MakeEntry, NeverCutsTheURL) {
  struct Sizes {
    std::size_t title, url, keptTitle;
  };
  for (const Sizes& c : {Sizes{10, 243, 10}, Sizes{10, 250, 3}, Sizes{10, 253, 0},
                         Sizes{10, 254, 0}, Sizes{0, 2000, 0}}) {
    const std::string url = "http://" + std::string(c.url - 7, 'u');
    std::string entry;
    EXPECT_EQ(AssignEntry(entry, std::string(c.title, 't'), url), c.keptTitle) << c.url;
    EXPECT_EQ(KeptTitleLength(c.title, c.url), c.keptTitle) << c.url;
    EXPECT_EQ(entry, std::string(c.keptTitle, 't') + "\xB0 " + url) << c.url;
    EXPECT_EQ(EntryURL(entry, c.keptTitle), url);
  }
}

// Split where MakeEntry put the separator, the bytes of a title may hold any number of them.
TEST(EntrySplitAt, TheTitlesEndNotItsFirstSeparator) {
  const std::string title = "\xD0\xB4\xD0\xB0 \xB0 x";
  const std::string url = "http://a.example/\xB0 y";
  const std::string entry = MakeEntry(title, url);
  EXPECT_EQ(EntryTitle(entry, title.size()), title);
  EXPECT_EQ(EntryURL(entry, title.size()), url);
  EXPECT_EQ(EntryTitle(entry), "\xD0\xB4\xD0");
  EXPECT_EQ(EntryTitle(entry, NoSeparator), "");
  EXPECT_EQ(EntryURL(entry, NoSeparator), entry.substr(1));
}

// The s suffix gives the literals their full length; as plain C strings they would end at the
// first NUL.
TEST(MakeEntry, KeepsNulBytes) {
  const std::string entry = MakeEntry("a\0b"s, "http://n\0l.example"s);
  EXPECT_EQ(entry, "a\0b\xB0 http://n\0l.example"s);
  EXPECT_EQ(EntryTitle(entry), "a\0b"s);
}

struct SplitCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* name;
  std::string entry;
  std::string title;
  std::string url;
};

class EntrySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(EntrySplit, TitleAndURL) {
  EXPECT_EQ(EntryTitle(GetParam().entry), GetParam().title);
  EXPECT_EQ(EntryURL(GetParam().entry), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntrySplit,
    ::testing::Values(SplitCase{"plain", "Title\xB0 http://a.example", "Title", "http://a.example"},
                      SplitCase{"long_url_kept_whole", "T\xB0 http://" + std::string(143, 'x'), "T",
                                "http://" + std::string(143, 'x')},
                      SplitCase{"first_separator_decides", "A\xB0 B\xB0 http://c.example", "A",
                                "B\xB0 http://c.example"},
                      SplitCase{"no_separator_reads_from_second_byte", "xhttp://d.example\xB0", "",
                                "http://d.example\xB0"},
                      SplitCase{"separator_first", "\xB0 http://e.example", "", "http://e.example"},
                      SplitCase{"empty", "", "", ""},
                      SplitCase{"degree_without_space_is_no_separator", "A\xB0http://f", "",
                                "\xB0http://f"}),
    testing::CaseName());

struct OrderCase {
  const char* name;
  std::string lower;
  std::string higher;
};

class EntryOrder : public ::testing::TestWithParam<OrderCase> {};

// Asking both ways round shows that the order is strict: a comparison that called both entries
// less would fail the second check.
TEST_P(EntryOrder, SortsBefore) {
  EXPECT_TRUE(EntryLess(GetParam().lower, GetParam().higher));
  EXPECT_FALSE(EntryLess(GetParam().higher, GetParam().lower));
}

// The end of a title ranks below every byte tried here, even a space: by raw bytes "A B" would
// come before "A\xB0", as 0x20 is less than 0xB0. Bytes compare unsigned, so 0xC4 follows 'z'.
// Folding to lower case puts 'A' (0x61 once folded) after '_' (0x5F). Entries equal but for case
// fall back to raw bytes, which puts "ABC" first.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryOrder,
    ::testing::Values(
        OrderCase{"letters_without_regard_to_case", "apple\xB0 http://z", "Banana\xB0 http://a"},
        OrderCase{"title_prefix_first", "News\xB0 http://z.example",
                  "Newsletter\xB0 http://a.example"},
        OrderCase{"prefix_first_even_before_space", "A\xB0 http://z", "A B\xB0 http://a"},
        OrderCase{"same_title_by_url", "A\xB0 http://a", "A\xB0 http://b"},
        OrderCase{"equal_keys_by_raw_bytes", "ABC\xB0 http://x", "abc\xB0 http://x"},
        OrderCase{"high_bytes_after_ascii", "z\xB0 http://x", "\xC4\xB0 http://x"},
        OrderCase{"letters_fold_to_lower_case_above_underscore", "_\xB0 http://x",
                  "A\xB0 http://x"}),
    testing::CaseName());

struct SameCase {
  const char* name;
  std::string a;
  std::string b;
  bool same;
};

class EntrySameness : public ::testing::TestWithParam<SameCase> {};

// SameEntry and a CompareKeys result of zero must agree, or sorting and finding duplicates would
// differ on what is equal.
TEST_P(EntrySameness, FoldsOnlyAsciiLetters) {
  const auto& c = GetParam();
  EXPECT_EQ(SameEntry(c.a, c.b), c.same);
  EXPECT_EQ(CompareKeys(c.a, c.b) == 0, c.same);
}

// '@' and '`' differ by 0x20, just as 'A' and 'a' do, and so do 0xC4 and 0xE4. Folding by that bit
// without checking for a letter would wrongly join them.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntrySameness,
    ::testing::Values(SameCase{"case_of_title", "Home\xB0 http://a", "HOME\xB0 http://a", true},
                      SameCase{"case_of_url", "H\xB0 http://A.example", "H\xB0 HTTP://a.EXAMPLE",
                               true},
                      SameCase{"trailing_slash", "H\xB0 http://a", "H\xB0 http://a/", false},
                      SameCase{"accented_case", "\xC4\xB0 http://a", "\xE4\xB0 http://a", false},
                      SameCase{"at_sign_is_not_a_letter", "@\xB0 x", "`\xB0 x", false},
                      SameCase{"nul_counts", std::string("a\0b", 3), std::string("a\0B", 3), true}),
    testing::CaseName());

// The search decides by the prefix wherever two prefixes differ, so they must never disagree
// with the full compare.
TEST(KeyPrefix, NeverContradictsTheFullCompare) {
  // The fixed seed repeats the same words on every run. The small alphabet makes ties and near
  // ties frequent, and holds both cases, the separator's two bytes and the extremes 0x01 and 0xFF.
  std::mt19937 random(3);
  const std::string alphabet = "aAzZ_\xB0 \x01\xFF";
  auto word = [&] {
    std::string s;
    for (int n = random() % 12; n > 0; --n) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 200000; ++i) {
    const auto a = word(), b = word();
    const auto pa = KeyPrefix(a), pb = KeyPrefix(b);
    // Equal prefixes prove nothing, since the difference may lie further back. Only differing
    // prefixes must give the order, and equal keys must have equal prefixes.
    if (pa != pb) {
      ASSERT_EQ(pa < pb, CompareKeys(a, b) < 0) << a << " | " << b;
    }
    if (CompareKeys(a, b) == 0) {
      ASSERT_EQ(pa, pb);
    }
  }
}

// The list finds duplicates by FoldedHash alone, so two texts SameEntry must hash alike; and a
// fold that took in more than the ASCII letters ('@' and '`', '[' and '{', 0xC4 and 0xE4 differ
// by the same bit) would make the hash tie what SameEntry keeps apart. Every pair of bytes is
// tried at every place of the eight-byte words the hash reads, and in the tail behind them.
TEST(FoldedHash, FoldsExactlyWhatSameEntryFolds) {
  const std::string base = "Title \xB0 http://a.example/";
  for (std::size_t at : {0u, 3u, 7u, 8u, 15u, 16u, 20u}) {
    for (int x = 0; x < 256; ++x) {
      // Starting at x leaves out mirrored pairs but keeps x == y, where the texts are identical.
      for (int y = x; y < 256; ++y) {
        std::string a = base, b = base;
        a[at] = static_cast<char>(x);
        b[at] = static_cast<char>(y);
        if (SameEntry(a, b)) {
          ASSERT_EQ(FoldedHash(a), FoldedHash(b)) << at << ' ' << x << ' ' << y;
        } else {
          // A hash may collide in general, but two texts that differ in this one byte must not.
          ASSERT_NE(FoldedHash(a), FoldedHash(b)) << at << ' ' << x << ' ' << y;
        }
      }
    }
  }
  // The length has to count: filling a short tail with zero bytes alone would make these two
  // alike.
  EXPECT_NE(FoldedHash("abc"), FoldedHash(std::string("abc\0", 4)));
  EXPECT_EQ(FoldedHash("HOME\xB0 HTTP://A.EXAMPLE"), FoldedHash("home\xB0 http://a.example"));
}

// The sort decides by the pair wherever two pairs differ, with entries whose first seven
// elements mostly tie, as titles that begin with the same word do.
TEST(KeyPrefixes, NeverContradictTheFullCompare) {
  std::mt19937 random(5);
  const std::string alphabet = "aAzZ_\xB0 \x01\xFF";
  auto word = [&] {
    // Both beginnings fold to the same seven letters, so the order often hangs on what follows
    // them, here a space or a random byte.
    std::string s = random() % 2 ? "compass " : "Compass";
    for (int n = random() % 12; n > 0; --n) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 200000; ++i) {
    const auto a = word(), b = word();
    const auto pa = KeyPrefixes(a), pb = KeyPrefixes(b);
    ASSERT_EQ(pa.first, KeyPrefix(a));
    // Pairs compare by first and then by second, so the second part matters only where the first
    // ones tie.
    if (pa != pb) {
      ASSERT_EQ(pa < pb, CompareKeys(a, b) < 0) << a << " | " << b;
    }
    if (CompareKeys(a, b) == 0) {
      ASSERT_EQ(pa, pb);
    }
  }
}

}  // namespace
}  // namespace links
