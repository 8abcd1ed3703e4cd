/*
 * Saves a link list in two forms, an HTML page and a plain list of URLs, into a temporary
 * directory and compares the files byte for byte. Writing the page leaves the list as it was,
 * while writing the URLs empties it, so a test that does both has to write the page first. Saves
 * that must fail run from a table of targets and check that entries, files and captions stay
 * untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "links/entry.h"
#include "links/errors.h"
#include "links/link_page.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/failure_of.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using testing::CaptionRecorder;
using testing::ReadFile;
using Lines = std::vector<std::string>;

// The date is fixed text here, so a test that compares a whole page has to pass this same date to
// the writer.
const std::string PageHead =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Linkfang - "
    "{NAME}</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<h1>Linkfang</h1>\r\n"
    "<i>written by <a href=\"http://linkfang.example/team\">The Linkfang Team</a></i>\r\n"
    "<br><br>{COUNT} URLs collected; 12/22/26\r\n<br>To include the links into your own files,\r\n"
    " view the source code and follow the directions.<hr>\r\n"
    "<!-- COPY AND PASTE THE FOLLOWING CODE INTO YOUR OWN HTML - FILE -->\r\n";
const std::string PageTail = "<!-- END OF YOUR CODE -->\r\n</BODY>\r\n</HTML>\r\n";

std::string Page(const std::string& name, int count, const std::string& items) {
  std::string head = PageHead;
  head.replace(head.find("{NAME}"), 6, name);
  head.replace(head.find("{COUNT}"), 7, std::to_string(count));
  return head + items + PageTail;
}

// Records what the list held when the writer asked for it to be shown.
class WatchedList : public MemoryLinkList {
 public:
  // Keeps only the latest redraw. WriteUrlList has emptied the list by the time it returns, so
  // this copy is how a test sees what was shown before that.
  void Redraw() override {
    shown.clear();
    for (int i = 0; i < EntryCount(); ++i) shown.emplace_back(EntryAt(i));
  }
  Lines shown;
};

class ExportTest : public ::testing::Test {
 protected:
  void Add(const Lines& all) {
    for (const auto& e : all) list.AddEntry(e);
  }
  Lines Entries() const { return testing::Entries(list); }

  testing::TempDir dir;
  WatchedList list;
  CaptionRecorder caption;
};

TEST_F(ExportTest, LinkPageWritesEveryLineWithCrLfAndEveryByteUnchanged) {
  const std::string longTitle(240, 't');
  const std::string longURL = "http://long.example/" + std::string(130, 'p');
  // An entry is split at its first \xB0, and the byte after it is skipped too: the entry with two
  // of them gets the title T and keeps the second \xB0 in its URL. Without a \xB0 the title is
  // empty and the URL lacks the entry's first byte, so xNoSeparatorHere becomes NoSeparatorHere.
  Add({"B & <b>\"q\"</b>\xB0 http://b.example/?a=1&b=\"2\"", "A\xB0 http://a.example",
       MakeEntry(longTitle, longURL), "xNoSeparatorHere", "T\xB0 x\xB0 http://split.example"});
  const auto name = dir.File("links.htm");
  WriteLinkPage(list, name, "12/22/26");
  // The title gives way when an entry would exceed 255 bytes: the URL has 20 + 130 = 150 bytes and
  // the separator 2, which leaves 103 of the 240 title bytes.
  const auto shortTitle = std::string(255 - 2 - longURL.size(), 't');
  EXPECT_EQ(ReadFile(name),
            Page(name, 5,
                 "<li><a href=\"http://a.example\">A</a></li>\r\n"
                 "<li><a href=\"http://b.example/?a=1&b=\"2\"\">B & <b>\"q\"</b></a></li>\r\n"
                 "<li><a href=\"x\xB0 http://split.example\">T</a></li>\r\n"
                 "<li><a href=\"" +
                     longURL + "\">" + shortTitle +
                     "</a></li>\r\n"
                     "<li><a href=\"NoSeparatorHere\"></a></li>\r\n"));
  EXPECT_EQ(list.EntryCount(), 5);
  EXPECT_TRUE(caption.captions.empty());
}

TEST_F(ExportTest, EmptyLinkPageHasOnlyTheFixedLinesAndALongNameStaysWhole) {
  const auto name = dir.File(std::string(200, 'n') + ".htm");
  WriteLinkPage(list, name, "12/22/26");
  EXPECT_EQ(ReadFile(name), Page(name, 0, ""));
}

TEST_F(ExportTest, UrlListWritesTheUrlsShowsThemWhileWritingThenEmptiesTheList) {
  Add({"c\xB0 http://c.example", "a\xB0 http://z.example",
       "b\xB0 http://" + std::string(150, 'b')});
  const auto name = dir.File("urls.TXT");
  WriteUrlList(list, name, caption);
  EXPECT_EQ(ReadFile(name),
            "http://z.example\r\nhttp://" + std::string(150, 'b') + "\r\nhttp://c.example\r\n");
  // The order stays that of the titles a, b, c although the entries shown are bare URLs; sorted by
  // URL, the first one here would come last.
  EXPECT_EQ(list.shown,
            (Lines{"http://z.example", "http://" + std::string(150, 'b'), "http://c.example"}));
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(caption.captions, (Lines{"Linkfang: 0 URLs collected"}));
}

TEST_F(ExportTest, EmptyUrlListIsAnEmptyFile) {
  const auto name = dir.File("empty.TXT");
  WriteUrlList(list, name, caption);
  EXPECT_EQ(ReadFile(name), "");
}

TEST_F(ExportTest, SavingReplacesAnExistingFileWholeAndKeepsItsPermissions) {
  // The old content is far longer than either new form, so a file overwritten without being cut
  // would show a leftover tail.
  const auto name = dir.Write("links.htm", std::string(100000, 'o'));
  ::chmod(name.c_str(), 0640);
  Add({"A\xB0 http://a.example"});
  WriteLinkPage(list, name, "12/22/26");
  EXPECT_EQ(ReadFile(name), Page(name, 1, "<li><a href=\"http://a.example\">A</a></li>\r\n"));
  WriteUrlList(list, name, caption);
  EXPECT_EQ(ReadFile(name), "http://a.example\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(testing::ListDir(dir.Path()), "links.htm\n");
}

TEST_F(ExportTest, SavingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  const auto real = dir.Write("real.htm", "old");
  const auto link = dir.File("link.htm");
  std::filesystem::create_symlink(real, link);
  WriteLinkPage(list, link, "12/22/26");
  // Renaming a new file onto the link's own path would replace the link and leave real.htm with
  // its old content.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // The page carries the path the writer was given, the link's, not that of the file behind it.
  EXPECT_EQ(ReadFile(real), Page(link, 0, ""));
}

struct FailedSave {
  const char* name;
  std::string target;  // relative to the test's directory
  std::string pageMessage;
  std::string urlMessage;  // {NAME} stands for the full target name
};

// ExportTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FailedSaveTest : public ExportTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, LosesNothing) {
  std::filesystem::create_directory(dir.Path() / "folder");
  const auto existing = dir.Write("existing.htm", "keep me\r\n");
  Add({"A\xB0 http://a.example", "B\xB0 http://b.example"});
  list.SetSelected(1, true);
  const Lines before = Entries();
  const auto target = dir.File(GetParam().target);

  EXPECT_EQ(testing::FailureOf([&] { WriteLinkPage(list, target, "1/2/03"); }),
            GetParam().pageMessage);
  std::string urlMessage = GetParam().urlMessage;
  // The temporary directory is known only at run time, so the table holds {NAME} and the full path
  // is put in here.
  if (const auto p = urlMessage.find("{NAME}"); p != std::string::npos)
    urlMessage.replace(p, 6, target);
  EXPECT_EQ(testing::FailureOf([&] { WriteUrlList(list, target, caption); }), urlMessage);

  EXPECT_EQ(Entries(), before);
  EXPECT_TRUE(caption.captions.empty());
  EXPECT_EQ(ReadFile(existing), "keep me\r\n");
  EXPECT_EQ(testing::ListDir(dir.Path()), "existing.htm\nfolder\n");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSaveTest,
    ::testing::Values(FailedSave{"missing_directory", "no-such-dir/links.htm",
                                 "Ungültiger Dateiname", "Kann Datei {NAME} nicht erstellen"},
                      FailedSave{"over_a_directory", "folder", "Dateizugriff verweigert",
                                 "Kann Datei {NAME} nicht erstellen"},
                      FailedSave{"below_a_file", "existing.htm/links.htm", "Ungültiger Dateiname",
                                 "Kann Datei {NAME} nicht erstellen"},
                      FailedSave{"name_too_long", std::string(300, 'n'), "Ungültiger Dateiname",
                                 "Kann Datei {NAME} nicht erstellen"}),
    [](const ::testing::TestParamInfo<FailedSave>& param) {
      // gtest appends this to the test's name, so it has to be unique and may hold only letters,
      // digits and underscores.
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace links
