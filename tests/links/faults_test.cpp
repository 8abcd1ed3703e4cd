// File-system faults during an import and a save, made real where the machine can make them
// (a FIFO, a device, a lowered open-file limit, a tiny tmpfs) and injected through the
// file layer's call table where it cannot (a read error, a full disk, a failing flush, close,
// rename or link, a short write, a refused permission copy, a directory that vanishes). Each
// save fault runs for an unnamed new file and for a named one. After each: the failure's
// message, the list as the rules leave it, an existing file unchanged, nothing left behind, no
// descriptor left open, and the next command working normally.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "links/entry.h"
#include "links/entry_order.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/case_name.h"
#include "tests/links/child_process.h"
#include "tests/links/failure_of.h"
#include "tests/links/injected_ops.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

namespace fs = std::filesystem;
using testing::CaptionRecorder;
using testing::CurrentHooks;
using testing::Fail;
using testing::FailureOf;
using testing::InChild;
using testing::InjectedOps;
using testing::ListDir;
using testing::OpenDescriptors;
using testing::ReadFile;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// Import

std::string FourDigits(int i) {
  std::string digits = std::to_string(i);
  return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits;
}

// Line i of the test files: one anchor, padded to 64 bytes with CR LF, so that exactly 512
// lines fill the line reader's first read block.
std::string AnchorLine(int i) {
  const std::string number = FourDigits(i);
  std::string line = "<a href=\"http://h" + number + ".example\">Title " + number + "</a>";
  line.resize(62, 'x');
  return line + "\r\n";
}

std::string AnchorLines(int first, int count) {
  std::string bytes;
  for (int i = first; i < first + count; ++i) bytes += AnchorLine(i);
  return bytes;
}

std::string AnchorEntry(int i) {
  const std::string number = FourDigits(i);
  return MakeEntry(std::string("Title ") + number, std::string("http://h") + number + ".example");
}

Lines Sorted(Lines entries) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return EntryLess(a, b); });
  return entries;
}

const std::string OldEntry = "Old\xB0 http://old.example";

// What a case does to the file or to the calls while the import runs.
struct ImportScene {
  std::string path;
  int opens = 0;  // opens of path so far
  int reads = 0;  // reads since the last open of path
};

struct ImportFault {
  const char* name;
  int lines;                     // anchor lines in the file
  void (*inject)(ImportScene&);  // sets the hooks
  std::string message;           // "no failure" where the import ends normally
  int added;                     // anchors 0 .. added-1 are in the list afterwards
  Lines captions;                // every caption shown; "" as the last stands for the count
};

// Runs change on the file before its n-th open goes through.
void OnOpen(ImportScene& scene, int n, std::function<void(const std::string&)> change) {
  CurrentHooks().open = [&scene, n, change](const char* p, int f, mode_t m) {
    if (scene.path == p) {
      scene.reads = 0;
      if (++scene.opens == n) change(scene.path);
    }
    return sys::RealOps().open(p, f, m);
  };
}

// Fails with err the open of the file's n-th open.
void FailOpen(ImportScene& scene, int n, int err) {
  CurrentHooks().open = [&scene, n, err](const char* p, int f, mode_t m) {
    if (scene.path == p && ++scene.opens == n) return Fail(err);
    return sys::RealOps().open(p, f, m);
  };
}

// Fails the second read after the file's n-th open: the first block has been read.
void FailSecondRead(ImportScene& scene, int n) {
  OnOpen(scene, 0, [](const std::string&) {});
  CurrentHooks().read = [&scene, n](int fd, void* b, size_t count) -> ssize_t {
    if (scene.opens == n && ++scene.reads == 2) return Fail(EIO);
    return sys::RealOps().read(fd, b, count);
  };
}

void AppendTo(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string Progress(int line, int total, int found) {
  return std::to_string(line) + " von " + std::to_string(total) + " lines - " +
         std::to_string(found);
}

Lines ProgressOf(int lines, int total) {
  Lines all;
  for (int i = 1; i <= lines; ++i) all.push_back(Progress(i, total, i - 1));
  return all;
}

// Five anchors, then empty lines up to the limit: the found count stays at 5.
Lines GrownPastTheLimit() {
  Lines all = ProgressOf(5, 5);
  for (int i = 6; i <= 32767; ++i) all.push_back(Progress(i, 5, 5));
  return all;
}

Lines WithCount(Lines captions) {
  captions.emplace_back();
  return captions;
}

const ImportFault ImportFaults[] = {
    {"removed_between_the_passes",
     5,
     [](ImportScene& s) { OnOpen(s, 2, [](const std::string& p) { ::unlink(p.c_str()); }); },
     "Datei nicht gefunden",
     0,
     {}},
    {"truncated_between_the_passes", 5,
     [](ImportScene& s) {
       OnOpen(s, 2, [](const std::string& p) { EXPECT_EQ(::truncate(p.c_str(), 2 * 64), 0); });
     },
     "no failure", 2, WithCount(ProgressOf(2, 5))},
    {"emptied_between_the_passes",
     5,
     [](ImportScene& s) {
       OnOpen(s, 2, [](const std::string& p) { EXPECT_EQ(::truncate(p.c_str(), 0), 0); });
     },
     "no failure",
     0,
     {"1 von 5 lines - 0", ""}},
    {"grown_between_the_passes", 5,
     [](ImportScene& s) {
       OnOpen(s, 2, [](const std::string& p) { AppendTo(p, AnchorLines(5, 2)); });
     },
     "no failure", 7, WithCount(ProgressOf(7, 5))},
    // Line 32768 fails the line count before it is scanned; what the lines before it gave stays.
    {"grown_past_the_line_limit", 5,
     [](ImportScene& s) {
       OnOpen(s, 2, [](const std::string& p) {
         std::string more;
         for (int i = 0; i < 32762; ++i) more += "\r\n";
         AppendTo(p, more + AnchorLine(5));
       });
     },
     "Integer-Überlauf", 5, GrownPastTheLimit()},
    {"read_error_while_counting",
     600,
     [](ImportScene& s) { FailSecondRead(s, 1); },
     "I/O-Fehler 5",
     0,
     {}},
    {"read_error_while_scanning", 600, [](ImportScene& s) { FailSecondRead(s, 2); }, "I/O-Fehler 5",
     512, ProgressOf(512, 600)},
    {"no_handle_left_for_the_count",
     5,
     [](ImportScene& s) { FailOpen(s, 1, EMFILE); },
     "Zu viele Dateien geöffnet",
     0,
     {}},
    {"no_handle_left_for_the_scan",
     5,
     [](ImportScene& s) { FailOpen(s, 2, ENFILE); },
     "Zu viele Dateien geöffnet",
     0,
     {}},
};

class ImportFaultTest : public ::testing::TestWithParam<ImportFault> {
 protected:
  testing::TempDir dir;
  MemoryLinkList list;
  CaptionRecorder caption;
};

TEST_P(ImportFaultTest, KeepsWhatTheFileAddedAndTheNextImportWorks) {
  const auto& c = GetParam();
  const std::string original = AnchorLines(0, c.lines);
  ImportScene scene{dir.Write("links.htm", original)};
  list.AddEntry(OldEntry);
  const int descriptors = OpenDescriptors();
  {
    InjectedOps injected;
    c.inject(scene);
    EXPECT_EQ(FailureOf([&] { Import(scene.path, list, caption); }), c.message);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);

  Lines expected{OldEntry};
  for (int i = 0; i < c.added; ++i) expected.push_back(AnchorEntry(i));
  expected = Sorted(expected);
  EXPECT_EQ(testing::Entries(list), expected);
  Lines captions = c.captions;
  if (!captions.empty() && captions.back().empty())
    captions.back() = CountCaption(static_cast<int>(expected.size()));
  EXPECT_EQ(caption.captions, captions);

  dir.Write("links.htm", original);
  Import(scene.path, list, caption);
  expected = {OldEntry};
  for (int i = 0; i < std::max(c.lines, c.added); ++i) expected.push_back(AnchorEntry(i));
  expected = Sorted(expected);
  EXPECT_EQ(testing::Entries(list), expected);
  EXPECT_EQ(caption.captions.back(), CountCaption(static_cast<int>(expected.size())));
}

INSTANTIATE_TEST_SUITE_P(Faults, ImportFaultTest, ::testing::ValuesIn(ImportFaults),
                         testing::CaseName{});

// Inputs that are not regular files must be refused at their open, never read or waited on;
// each runs in a child that an alarm ends, so that a blocking import fails the test instead
// of hanging it.
struct SpecialInput {
  const char* name;
  std::string (*make)(const testing::TempDir&);
};

const SpecialInput SpecialInputs[] = {
    {"directory",
     [](const testing::TempDir& d) {
       fs::create_directory(d.Path() / "folder.htm");
       return d.File("folder.htm");
     }},
    {"fifo_without_writer",
     [](const testing::TempDir& d) {
       const auto path = d.File("pipe.htm");
       return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
     }},
    {"endless_device", [](const testing::TempDir&) { return std::string("/dev/zero"); }},
};

class SpecialInputTest : public ::testing::TestWithParam<SpecialInput> {};

TEST_P(SpecialInputTest, IsRefusedAtOnce) {
  testing::TempDir dir;
  const std::string path = GetParam().make(dir);
  ASSERT_FALSE(path.empty());
  const int status = InChild([&] {
    MemoryLinkList list;
    list.AddEntry(OldEntry);
    CaptionRecorder caption;
    const bool refused =
        FailureOf([&] { Import(path, list, caption); }) == "Dateizugriff verweigert";
    const bool untouched = list.EntryCount() == 1 && caption.captions.empty();
    return refused && untouched ? 0 : 1;
  });
  ASSERT_NE(status, -1) << "the import blocked or crashed";
  EXPECT_EQ(status, 0) << "not refused with \"Dateizugriff verweigert\", or the list changed";
}

INSTANTIATE_TEST_SUITE_P(Faults, SpecialInputTest, ::testing::ValuesIn(SpecialInputs),
                         testing::CaseName{});

// ---------------------------------------------------------------------------------------
// Save

enum class Form { LinkPage, UrlList };
// How the new file is written: unnamed until it is complete, or under a temporary name
// throughout, as on a file system without O_TMPFILE.
enum class Mode { Unnamed, Named };

struct SaveScene {
  std::string target;
  fs::path folder;
  int writes = 0;
  int modeChanges = 0;
};

struct SaveFault {
  const char* name;
  void (*inject)(SaveScene&);
  std::string pageMessage;
  std::string urlMessage;    // {NAME} stands for the target's full name
  bool oldFile = true;       // an older file lies under the target's name
  bool unnamedOnly = false;  // the failing call is made only for an unnamed file
};

// Fails the second write: the temporary file already holds the first 64 KiB.
void FailSecondWrite(SaveScene& s, std::function<ssize_t(int, const void*, size_t)> instead) {
  CurrentHooks().write = [&s, instead](int fd, const void* b, size_t n) {
    return ++s.writes == 2 ? instead(fd, b, n) : sys::RealOps().write(fd, b, n);
  };
}

const SaveFault SaveFaults[] = {
    {"disk_full",
     [](SaveScene& s) {
       FailSecondWrite(s, [](int, const void*, size_t) -> ssize_t { return Fail(ENOSPC); });
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"quota_exceeded",
     [](SaveScene& s) {
       FailSecondWrite(s, [](int, const void*, size_t) -> ssize_t { return Fail(EDQUOT); });
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"write_error",
     [](SaveScene& s) {
       FailSecondWrite(s, [](int, const void*, size_t) -> ssize_t { return Fail(EIO); });
     },
     "I/O-Fehler 5", "Stream-Write-Fehler "},
    {"short_write_without_error",
     [](SaveScene& s) {
       FailSecondWrite(
           s, [](int fd, const void* b, size_t n) { return sys::RealOps().write(fd, b, n / 2); });
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"nothing_written_without_error",
     [](SaveScene& s) {
       FailSecondWrite(s, [](int, const void*, size_t) -> ssize_t { return 0; });
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"full_at_the_flush",
     [](SaveScene&) { CurrentHooks().fsync = [](int) { return Fail(ENOSPC); }; },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"error_at_the_flush", [](SaveScene&) { CurrentHooks().fsync = [](int) { return Fail(EIO); }; },
     "I/O-Fehler 5", "Stream-Write-Fehler "},
    // Linux frees the descriptor even when close reports an error (a network file system's
    // late write error, or its quota).
    {"full_at_the_close",
     [](SaveScene&) {
       CurrentHooks().close = [](int fd) {
         sys::RealOps().close(fd);
         return Fail(EDQUOT);
       };
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler "},
    {"rename_refused",
     [](SaveScene&) {
       CurrentHooks().rename = [](const char*, const char*) { return Fail(EBUSY); };
     },
     "I/O-Fehler 16", "Stream-Write-Fehler "},
    {"folder_removed_while_writing",
     [](SaveScene& s) {
       CurrentHooks().write = [&s](int fd, const void* b, size_t n) {
         if (++s.writes == 1) fs::remove_all(s.folder);
         return sys::RealOps().write(fd, b, n);
       };
     },
     "Ungültiger Dateiname", "Stream-Write-Fehler ", false},
    // As root every file is writable; the refusal a user meets on a read-only file is injected.
    {"read_only_target",
     [](SaveScene&) { CurrentHooks().access = [](const char*, int) { return Fail(EACCES); }; },
     "Dateizugriff verweigert", "Kann Datei {NAME} nicht erstellen"},
    {"no_handle_left",
     [](SaveScene&) {
       CurrentHooks().open = [](const char*, int, mode_t) { return Fail(EMFILE); };
     },
     "Zu viele Dateien geöffnet", "Kann Datei {NAME} nicht erstellen"},
    {"no_handle_left_without_old_file",
     [](SaveScene&) {
       CurrentHooks().open = [](const char*, int, mode_t) { return Fail(ENFILE); };
     },
     "Zu viele Dateien geöffnet", "Kann Datei {NAME} nicht erstellen", false},
    // A private file would come back readable for others.
    {"permission_copy_refused",
     [](SaveScene&) { CurrentHooks().fchmod = [](int, mode_t) { return Fail(EPERM); }; },
     "Dateizugriff verweigert", "Kann Datei {NAME} nicht erstellen"},
    {"acl_copy_refused",
     [](SaveScene&) { CurrentHooks().setAccessAcl = [](int, acl_t) { return Fail(EPERM); }; },
     "Dateizugriff verweigert", "Kann Datei {NAME} nicht erstellen"},
    // The whole mode, set-ID bits included, is given only once the file is written.
    {"mode_refused_after_writing",
     [](SaveScene& s) {
       CurrentHooks().fchmod = [&s](int fd, mode_t mode) {
         return ++s.modeChanges == 2 ? Fail(EPERM) : sys::RealOps().fchmod(fd, mode);
       };
     },
     "Dateizugriff verweigert", "Stream-Write-Fehler "},
    {"old_file_unreadable",
     [](SaveScene&) { CurrentHooks().stat = [](const char*, struct stat*) { return Fail(EIO); }; },
     "I/O-Fehler 5", "Kann Datei {NAME} nicht erstellen"},
    // The folder has no room left for the temporary name of the finished unnamed file.
    {"no_room_for_the_name",
     [](SaveScene&) {
       CurrentHooks().linkat = [](int, const char*, int, const char*, int) { return Fail(ENOSPC); };
     },
     "Kapazität des Datenträgers erschöpft", "Stream-Write-Fehler ", true, true},
    {"every_temporary_name_taken",
     [](SaveScene&) {
       CurrentHooks().linkat = [](int, const char*, int, const char*, int) { return Fail(EEXIST); };
     },
     "I/O-Fehler 17", "Stream-Write-Fehler ", true, true},
};

// 800 entries with 100-byte URLs: both forms take more than one write of 64 KiB.
Lines SaveEntries() {
  Lines all;
  for (int i = 0; i < 800; ++i) {
    const std::string number = FourDigits(i);
    std::string url = std::string("http://h") + number + ".example/";
    url.resize(100, 'p');
    all.push_back(MakeEntry(std::string("Title ") + number, url));
  }
  return Sorted(all);
}

std::string UrlList(const Lines& entries) {
  std::string bytes;
  for (const auto& e : entries) bytes.append(EntryURL(e)).append("\r\n");
  return bytes;
}

std::size_t LineEnds(const std::string& bytes) {
  std::size_t n = 0;
  for (auto p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

void Save(Form form, MemoryLinkList& list, const std::string& target, CaptionRecorder& caption) {
  if (form == Form::LinkPage)
    WriteLinkPage(list, target, "12/22/26");
  else
    WriteUrlList(list, target, caption);
}

// A save that works writes the whole form: the page's fixed lines and an item per entry, or
// the URL list byte for byte.
void ExpectSaved(Form form, const std::string& target, const Lines& entries) {
  const auto bytes = ReadFile(target);
  if (form == Form::UrlList) {
    EXPECT_EQ(bytes, UrlList(entries));
    return;
  }
  EXPECT_EQ(LineEnds(bytes), 14 + entries.size());
  EXPECT_NE(
      bytes.find("<br><br>" + std::to_string(entries.size()) + " URLs collected; 12/22/26\r\n"),
      std::string::npos);
  const std::string last = "<li><a href=\"" + std::string(EntryURL(entries.back())) + "\">" +
                           std::string(EntryTitle(entries.back())) +
                           "</a></li>\r\n<!-- END OF YOUR CODE -->";
  EXPECT_NE(bytes.find(last), std::string::npos);
}

class SaveFaultTest : public ::testing::TestWithParam<std::tuple<SaveFault, Form, Mode>> {
 protected:
  testing::TempDir dir;
  MemoryLinkList list;
  CaptionRecorder caption;
};

TEST_P(SaveFaultTest, LosesNothingAndTheNextSaveWorks) {
  const auto& [c, form, mode] = GetParam();
  const Lines entries = SaveEntries();
  for (const auto& e : entries) list.AddEntry(e);
  SaveScene scene{(dir.Path() / "out" / "links.htm").string(), dir.Path() / "out"};
  fs::create_directory(scene.folder);
  const std::string old = "old file\r\n";
  if (c.oldFile) dir.Write("out/links.htm", old);
  dir.Write("beside.txt", "beside\r\n");
  const std::string before = ListDir(scene.folder) + "|" + ListDir(dir.Path());
  const int descriptors = OpenDescriptors();

  std::string message;
  {
    InjectedOps injected;
    CurrentHooks().namedOnly = mode == Mode::Named;
    c.inject(scene);
    message = FailureOf([&] { Save(form, list, scene.target, caption); });
  }
  std::string expected = form == Form::LinkPage ? c.pageMessage : c.urlMessage;
  if (const auto p = expected.find("{NAME}"); p != std::string::npos)
    expected.replace(p, 6, scene.target);
  EXPECT_EQ(message, expected);
  EXPECT_EQ(testing::Entries(list), entries);
  for (int i = 0; i < list.EntryCount(); ++i) EXPECT_FALSE(list.IsSelected(i));
  EXPECT_TRUE(caption.captions.empty());
  EXPECT_EQ(OpenDescriptors(), descriptors);
  if (fs::exists(scene.folder)) {
    EXPECT_EQ(ListDir(scene.folder) + "|" + ListDir(dir.Path()), before);
    if (c.oldFile) {
      EXPECT_EQ(ReadFile(scene.target), old);
    }
  } else {
    EXPECT_EQ(ListDir(dir.Path()), "beside.txt\n");
  }

  fs::create_directories(scene.folder);
  Save(form, list, scene.target, caption);
  ExpectSaved(form, scene.target, entries);
  EXPECT_EQ(ListDir(scene.folder), "links.htm\n");
  if (form == Form::UrlList) {
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(caption.captions, Lines{CountCaption(0)});
  }
}

// Every fault for both forms in both modes, but a call made only for an unnamed file cannot
// fail a named one.
std::vector<std::tuple<SaveFault, Form, Mode>> SaveFaultCases() {
  std::vector<std::tuple<SaveFault, Form, Mode>> all;
  for (const auto& fault : SaveFaults) {
    for (const Form form : {Form::LinkPage, Form::UrlList}) {
      for (const Mode mode : {Mode::Unnamed, Mode::Named}) {
        if (mode == Mode::Unnamed || !fault.unnamedOnly) all.emplace_back(fault, form, mode);
      }
    }
  }
  return all;
}

std::string SaveFaultName(const ::testing::TestParamInfo<std::tuple<SaveFault, Form, Mode>>& info) {
  const auto& [fault, form, mode] = info.param;
  return std::string(fault.name) + (form == Form::LinkPage ? "_page" : "_urls") +
         (mode == Mode::Unnamed ? "" : "_named");
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(SaveFaultCases()),
                         SaveFaultName);

// ---------------------------------------------------------------------------------------
// Real faults

// A child process whose open-file limit leaves no descriptor free: the import and both saves
// are refused for lack of a handle, and once the limit is raised again all three work.
TEST(RealFaults, TooManyOpenFiles) {
  testing::TempDir dir;
  const auto input = dir.Write("links.htm", AnchorLines(0, 3));
  const auto page = dir.Write("links.html", "old page\r\n");
  const auto urls = dir.File("links.TXT");
  const int status = InChild([&] {
    int code = 0;
    MemoryLinkList list;
    list.AddEntry(OldEntry);
    CaptionRecorder caption;
    // UndefinedBehaviorSanitizer tests a vtable's memory through a pipe, which needs two free
    // descriptors; let it see the failures once while there are, so that it checks them from
    // its cache below the limit.
    FailureOf([&] { Import(dir.File("missing.htm"), list, caption); });
    FailureOf([&] { WriteUrlList(list, dir.File("missing/links.TXT"), caption); });
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit saved = limit;
    // The lowest free descriptor is the next one open would return; a limit at it refuses it.
    const int next = ::dup(0);
    ::close(next);
    limit.rlim_cur = static_cast<rlim_t>(next);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    if (FailureOf([&] { Import(input, list, caption); }) != "Zu viele Dateien geöffnet") code |= 1;
    if (list.EntryCount() != 1 || !caption.captions.empty()) code |= 2;
    if (FailureOf([&] { WriteLinkPage(list, page, "1/2/34"); }) != "Zu viele Dateien geöffnet")
      code |= 4;
    if (FailureOf([&] { WriteUrlList(list, urls, caption); }) !=
        "Kann Datei " + urls + " nicht erstellen")
      code |= 8;
    ::setrlimit(RLIMIT_NOFILE, &saved);
    if (testing::Entries(list) != Lines{OldEntry} || ReadFile(page) != "old page\r\n") code |= 16;
    if (ListDir(dir.Path()) != "links.htm\nlinks.html\n") code |= 16;
    if (FailureOf([&] { Import(input, list, caption); }) != "no failure" || list.EntryCount() != 4)
      code |= 32;
    if (FailureOf([&] { WriteUrlList(list, urls, caption); }) != "no failure") code |= 64;
    return code;
  });
  ASSERT_NE(status, 10) << "setrlimit refused";
  EXPECT_EQ(status, 0) << "failed checks (bits): import 1, list 2, page 4, urls 8, kept 16, "
                          "next import 32, next save 64";
  EXPECT_EQ(ReadFile(urls),
            UrlList(Sorted({AnchorEntry(0), AnchorEntry(1), AnchorEntry(2), OldEntry})));
}

// A real full disk: a tmpfs of 64 KiB, too small for either form of 800 entries, written
// unnamed (tmpfs has O_TMPFILE) and named. Needs root's right to mount; elsewhere the
// injected full disk above stands in for it.
class FullDiskTest : public ::testing::TestWithParam<Mode> {};

TEST_P(FullDiskTest, KeepsTheOldFileAndTheList) {
  InjectedOps injected;
  CurrentHooks().namedOnly = GetParam() == Mode::Named;
  testing::TempDir dir;
  const auto mountPoint = dir.Path() / "small";
  fs::create_directory(mountPoint);
  if (::mount("linkfang-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  struct Unmount {
    fs::path path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{mountPoint};

  MemoryLinkList list;
  CaptionRecorder caption;
  const Lines entries = SaveEntries();
  for (const auto& e : entries) list.AddEntry(e);
  const auto page = (mountPoint / "links.htm").string();
  const auto urls = (mountPoint / "links.TXT").string();
  {
    std::FILE* f = std::fopen(page.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old page\r\n", f);
    std::fclose(f);
  }
  const auto before = ListDir(mountPoint);

  EXPECT_EQ(FailureOf([&] { WriteLinkPage(list, page, "12/22/26"); }),
            "Kapazität des Datenträgers erschöpft");
  EXPECT_EQ(FailureOf([&] { WriteUrlList(list, urls, caption); }), "Stream-Write-Fehler ");
  EXPECT_EQ(testing::Entries(list), entries);
  EXPECT_TRUE(caption.captions.empty());
  EXPECT_EQ(ReadFile(page), "old page\r\n");
  EXPECT_EQ(ListDir(mountPoint), before);

  // With room again (a smaller list) both saves work on the same device.
  list.DeleteEntries(10, list.EntryCount());
  const Lines kept(entries.begin(), entries.begin() + 10);
  WriteLinkPage(list, page, "12/22/26");
  ExpectSaved(Form::LinkPage, page, kept);
  WriteUrlList(list, urls, caption);
  ExpectSaved(Form::UrlList, urls, kept);
}

std::string ModeName(const ::testing::TestParamInfo<Mode>& mode) {
  return mode.param == Mode::Unnamed ? "unnamed" : "named";
}

INSTANTIATE_TEST_SUITE_P(RealFaults, FullDiskTest, ::testing::Values(Mode::Unnamed, Mode::Named),
                         ModeName);

}  // namespace
}  // namespace links
