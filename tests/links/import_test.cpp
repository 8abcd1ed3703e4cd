/*
 * Runs Import on files written to a temporary folder and checks what it leaves behind: the
 * captions in order, the sorted entries, the exception, and what an optional sink is told. The
 * expected values fix the limits of a scan: lines end at CRLF, a line is cut after 255 bytes, 0x1A
 * ends the file. Imports within one test can share the fixture's list, so a later count includes
 * earlier entries.
 */
#include "links/import.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "links/errors.h"
#include "links/stored_link_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/failure_of.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using testing::CaptionRecorder;
using Lines = std::vector<std::string>;

class ImportTest : public ::testing::Test {
 protected:
  std::string File(const std::string& bytes) {
    return dir.Write("links" + std::to_string(++files) + ".htm", bytes);
  }

  Lines Entries() const { return testing::Entries(list); }

  std::string ImportFailure(const std::string& path) {
    return testing::FailureOf([&] { Import(path, list, caption); });
  }

  // The host repeats after three lines, so however large n is, the list gains at most three
  // entries and the other lines are duplicates.
  static std::string NumberedLines(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i)
      bytes += "<a href=\"http://h" + std::to_string(i % 3) + ".example\">Line</a>\r\n";
    return bytes;
  }

  testing::TempDir dir;
  MemoryLinkList list;
  CaptionRecorder caption;
  int files = 0;
};

TEST_F(ImportTest, ShowsEachLinesProgressBeforeScanningItThenTheCount) {
  list.AddEntry("Old\xB0 http://old.example");
  Import(File("<a href=\"http://a.example\">Alpha</a>\r\nplain\r\n<a "
              "href=\"http://b.example\">Beta</a>"),
         list, caption);
  // The progress number counts what this import has added, so it starts at 0 although the list
  // holds an entry; the last caption counts the whole list, 1 old plus 2 new.
  EXPECT_EQ(caption.captions, (Lines{"1 von 3 lines - 0", "2 von 3 lines - 1", "3 von 3 lines - 1",
                                     "Linkfang: 3 URLs collected"}));
  EXPECT_EQ(Entries(), (Lines{"Alpha\xB0 http://a.example", "Beta\xB0 http://b.example",
                              "Old\xB0 http://old.example"}));
}

TEST_F(ImportTest, EmptyFileIsOneLineWithNothingFound) {
  list.AddEntry("Kept\xB0 http://kept.example");
  Import(File(""), list, caption);
  EXPECT_EQ(caption.captions, (Lines{"1 von 1 lines - 0", "Linkfang: 1 URLs collected"}));
  EXPECT_EQ(list.EntryCount(), 1);
}

TEST_F(ImportTest, LargestFileIsScannedAndOneLineMoreIsRefusedBeforeAddingAnything) {
  Import(File(NumberedLines(32767)), list, caption);
  // One caption for each of the 32767 lines plus the closing count. Index 32766 is thus the last
  // line's progress, whose 3 shows that repeated anchors are not counted.
  EXPECT_EQ(caption.captions.size(), 32768u);
  EXPECT_EQ(caption.captions[32766], "32767 von 32767 lines - 3");
  EXPECT_EQ(list.EntryCount(), 3);

  // Separate objects, since the fixture's already hold the first import's results. Both staying
  // empty shows that the line count is checked before the first caption or entry.
  MemoryLinkList fresh;
  CaptionRecorder untouched;
  try {
    Import(File(NumberedLines(32768)), fresh, untouched);
    FAIL() << "no failure";
  } catch (const EIntOverflow& e) {
    EXPECT_STREQ(e.what(), "Integer-Überlauf");
  }
  EXPECT_EQ(fresh.EntryCount(), 0);
  EXPECT_TRUE(untouched.captions.empty());
}

TEST_F(ImportTest, MissingFileChangesNothingAndTheNextImportWorks) {
  list.AddEntry("Kept\xB0 http://kept.example");
  EXPECT_EQ(ImportFailure(dir.File("missing.htm")), "Datei nicht gefunden");
  EXPECT_EQ(ImportFailure(dir.File("no-such-folder/links.htm")), "Ungültiger Dateiname");
  EXPECT_EQ(ImportFailure(dir.Path().string()), "Dateizugriff verweigert");
  EXPECT_TRUE(caption.captions.empty());
  EXPECT_EQ(list.EntryCount(), 1);

  Import(File("<a href=\"http://new.example\">New</a>"), list, caption);
  EXPECT_EQ(caption.captions.back(), "Linkfang: 2 URLs collected");
}

// Without a CRLF the whole file is one line. Its first 255 bytes hold the first anchor and five
// more complete ones (41 + 5 * 38 = 231 bytes), yet a line yields only its first.
TEST_F(ImportTest, LfOnlyFileGivesAtMostTheAnchorInItsFirst255Bytes) {
  std::string bytes = "<a href=\"http://first.example\">First</a>\n";
  for (int i = 0; i < 100; ++i)
    bytes += "<a href=\"http://n" + std::to_string(i) + ".example\">Other</a>\n";
  Import(File(bytes), list, caption);
  EXPECT_EQ(Entries(), (Lines{"First\xB0 http://first.example"}));
  EXPECT_EQ(caption.captions.front(), "1 von 1 lines - 0");
}

TEST_F(ImportTest, AnchorWhoseQuoteLiesBehindTheCutIsDropped) {
  const std::string line =
      std::string(199, ' ') + "<a href=\"http://" + std::string(60, 'x') + "\">T</a>";
  Import(File(line + "\r\n<a href=\"http://ok.example\">Fine</a>"), list, caption);
  EXPECT_EQ(Entries(), (Lines{"Fine\xB0 http://ok.example"}));
}

TEST_F(ImportTest, NothingBehindAnEndOfFileMarkIsScanned) {
  Import(File("<a href=\"http://a.example\">Before</a>\r\n\x1A<a "
              "href=\"http://b.example\">After</a>\r\n"),
         list, caption);
  EXPECT_EQ(Entries(), (Lines{"Before\xB0 http://a.example"}));
  // The total stops at the mark as well: the second line, which begins with 0x1A, is not counted.
  EXPECT_EQ(caption.captions.front(), "1 von 1 lines - 0");
}

TEST_F(ImportTest, KeepsNulBytesAndStillRefusesTheSameAnchorTwice) {
  // The length is passed because construction from a plain C string would stop at the NUL after
  // "A".
  const std::string anchor = std::string("<a href=\"http://nul.example\">A\0B</a>\r\n", 39);
  Import(File(anchor + anchor), list, caption);
  EXPECT_EQ(Entries(), (Lines{std::string("A\0B\xB0 http://nul.example", 23)}));
}

TEST_F(ImportTest, PendingTitleDoesNotCarryIntoTheNextFile) {
  // The unclosed title is stored as it stands when the file ends; within one file, the next line
  // could still have replaced that entry.
  Import(File("<a href=\"http://open.example\">Open"), list, caption);
  Import(File("Closed</a>\r\n"), list, caption);
  EXPECT_EQ(Entries(), (Lines{"Open\xB0 http://open.example"}));
}

// The caption without a window formats a line's progress only when it is read: it must still
// give what the window would show last, whether the import ends or fails on a line.
TEST_F(ImportTest, LatestCaptionGivesTheLastCaptionShown) {
  struct RefusingList : MemoryLinkList {
    void AddEntry(std::string_view, const EntryFacts&) override { throw EOutOfResources(); }
  };
  const std::string bytes = "plain\r\n<a href=\"http://new.example\">New</a>\r\nplain";
  LatestCaption latest;
  EXPECT_EQ(latest.Text(), "Linkfang");
  RefusingList full;
  EXPECT_THROW(Import(File(bytes), full, latest), EOutOfResources);
  EXPECT_EQ(latest.Text(), "2 von 3 lines - 0");
  Import(File(bytes), list, latest);
  EXPECT_EQ(latest.Text(), "Linkfang: 1 URLs collected");
  latest.SetProgress(4, 9, 2);
  EXPECT_EQ(latest.Text(), "4 von 9 lines - 2");
}

// What a sink is told of an import: its start and its end, or the failure that ended it,
// running out of memory included, with the entries the list then holds.
TEST_F(ImportTest, TellsItsSinkHowTheImportEnded) {
  // Builds one string from the calls, so a missing, repeated or misordered start or end fails the
  // comparison.
  struct Told : ImportSink {
    void AnchorStep(int, int, std::string_view, std::size_t, StepOutcome) override {}
    void ContinuationStep(int, bool, std::string_view, std::size_t, StepOutcome) override {}
    void Started(int entries) override { story += "started " + std::to_string(entries) + ";"; }
    void Opened(const FileIdentity&) override {}
    void Reserve(int) override {}
    void LineScanned(int) override {}
    void Finished(int entries) override { story += "finished " + std::to_string(entries); }
    void Failed(FailureCause told, std::string_view message, int entries) override {
      cause = told;
      story.append("failed ").append(message).append(" ").append(std::to_string(entries));
    }
    std::string story;
    // Starts as a cause neither failing import expects, so the checks pass only if Failed has set
    // it.
    FailureCause cause = FailureCause::InOut;
  };
  struct RefusingList : MemoryLinkList {
    explicit RefusingList(bool outOfMemory) : m_outOfMemory(outOfMemory) {}
    void AddEntry(std::string_view text, const EntryFacts& facts) override {
      // Lets the first entry in and refuses the next, so the failure is reported with 1 entry
      // already in the list.
      if (EntryCount() == 1) {
        if (m_outOfMemory) throw std::bad_alloc();
        throw EOutOfResources();
      }
      MemoryLinkList::AddEntry(text, facts);
    }
    bool m_outOfMemory;
  };
  const std::string path =
      File("<a href=\"http://a.example\">A</a>\r\n<a href=\"http://b.example\">B</a>\r\n");

  Told done;
  Import(path, list, caption, &done);
  EXPECT_EQ(done.story, "started 0;finished 2");

  RefusingList full(false);
  Told refused;
  EXPECT_THROW(Import(path, full, caption, &refused), EOutOfResources);
  EXPECT_EQ(refused.story, "started 0;failed Kann Zeile nicht einfügen 1");
  EXPECT_EQ(refused.cause, FailureCause::OutOfResources);

  RefusingList starved(true);
  Told outOfMemory;
  EXPECT_THROW(Import(path, starved, caption, &outOfMemory), std::bad_alloc);
  EXPECT_EQ(outOfMemory.story, "started 0;failed Speicher reicht nicht aus 1");
  EXPECT_EQ(outOfMemory.cause, FailureCause::OutOfMemory);
}

}  // namespace
}  // namespace links
