// A character device or FIFO as a save's target is written in place, through both writers the
// window calls: /dev/null takes the bytes, /dev/full fails as a full disk, a FIFO gives its
// reader exactly what a file would hold, and one that no one reads, or whose reader goes, fails
// the save without ending the process. The device or FIFO stays what it was, and nothing is
// left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "links/entry.h"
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
using testing::FailureOf;

enum class Form { LinkPage, UrlList };

// 1500 entries: either form is more than a pipe holds, so a writer that could not wait for its
// reader would fail.
void Fill(MemoryLinkList& list) {
  for (int i = 0; i < 1500; ++i) {
    const std::string n = std::to_string(10000 + i);
    list.AddEntry(MakeEntry("Title " + n, "http://h" + n + ".example/" + std::string(40, 'p')));
  }
}

std::string Save(Form form, MemoryLinkList& list, const std::string& target) {
  testing::CaptionRecorder caption;
  return FailureOf([&] {
    if (form == Form::LinkPage)
      WriteLinkPage(list, target, "12/22/26");
    else
      WriteUrlList(list, target, caption);
  });
}

// What the same save puts in a regular file under the same name, so that the page's title,
// which names the file, is the same.
std::string SavedToAFile(Form form, const std::string& target) {
  MemoryLinkList list;
  Fill(list);
  const std::string moved = target + ".fifo";
  fs::rename(target, moved);
  EXPECT_EQ(Save(form, list, target), "no failure");
  std::string bytes = testing::ReadFile(target);
  fs::remove(target);
  fs::rename(moved, target);
  return bytes;
}

struct DeviceCase {
  const char* name;
  std::string device;
  Form form;
  std::string message;  // {NAME} stands for the device's name
};

const DeviceCase DeviceCases[] = {
    {"null_page", "/dev/null", Form::LinkPage, "no failure"},
    {"null_urls", "/dev/null", Form::UrlList, "no failure"},
    {"full_page", "/dev/full", Form::LinkPage, "Kapazität des Datenträgers erschöpft"},
    {"full_urls", "/dev/full", Form::UrlList, "Stream-Write-Fehler "},
};

class DeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceTest, IsWrittenInPlace) {
  const auto& c = GetParam();
  MemoryLinkList list;
  Fill(list);
  const auto entries = testing::Entries(list);
  struct stat before {};
  ASSERT_EQ(::stat(c.device.c_str(), &before), 0);
  EXPECT_EQ(Save(c.form, list, c.device), c.message);
  struct stat after {};
  ASSERT_EQ(::stat(c.device.c_str(), &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
  const bool emptied = c.form == Form::UrlList && c.message == "no failure";
  EXPECT_EQ(testing::Entries(list), emptied ? std::vector<std::string>{} : entries);
}

INSTANTIATE_TEST_SUITE_P(Stream, DeviceTest, ::testing::ValuesIn(DeviceCases), testing::CaseName{});

// Reads fd (the read end of a FIFO, opened without waiting) until the writer that comes has
// gone: a FIFO that never had a writer reads as empty, so the end is the hang-up poll reports.
std::string ReadUntilHangUp(int fd) {
  std::string bytes;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return bytes + "[no writer came]";
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
    if (n == 0 && (p.revents & POLLHUP)) return bytes;
  }
}

class FifoTest : public ::testing::TestWithParam<Form> {};

TEST_P(FifoTest, GivesItsReaderWhatAFileWouldHold) {
  const Form form = GetParam();
  testing::TempDir dir;
  const std::string fifo = dir.File("links.htm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string expected = SavedToAFile(form, fifo);
  const std::string got = dir.File("got");

  // The reader is open before the save starts, and reads in a child while the save writes.
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(readEnd, 0);
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::alarm(10);
    const std::string bytes = ReadUntilHangUp(readEnd);
    std::ofstream(got, std::ios::binary) << bytes;
    ::_exit(0);
  }
  ::close(readEnd);
  MemoryLinkList list;
  Fill(list);
  EXPECT_EQ(Save(form, list, fifo), "no failure");
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(testing::ReadFile(got) == expected) << "the reader got something else";
  EXPECT_EQ(list.EntryCount(), form == Form::UrlList ? 0 : 1500);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(testing::ListDir(dir.Path()), "got\nlinks.htm\n");
}

// No one reads: the save fails at once, where the window would otherwise wait without end.
TEST_P(FifoTest, WithoutAReaderIsRefusedAtOnce) {
  const Form form = GetParam();
  testing::TempDir dir;
  const std::string fifo = dir.File("links.htm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  MemoryLinkList list;
  Fill(list);
  const auto entries = testing::Entries(list);
  EXPECT_EQ(Save(form, list, fifo), form == Form::LinkPage
                                        ? "Dateizugriff verweigert"
                                        : "Kann Datei " + fifo + " nicht erstellen");
  EXPECT_EQ(testing::Entries(list), entries);
  EXPECT_EQ(testing::ListDir(dir.Path()), "links.htm\n");
}

// The reader takes a little and goes. In a child whose SIGPIPE has its default action, as in
// the window: the save must fail with a message, not end the process.
TEST_P(FifoTest, WhoseReaderGoesFailsTheSave) {
  const Form form = GetParam();
  testing::TempDir dir;
  const std::string fifo = dir.File("links.htm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int status = testing::InChild([&] {
    ::signal(SIGPIPE, SIG_DFL);
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (readEnd < 0) return 10;
    MemoryLinkList list;
    Fill(list);
    const auto entries = testing::Entries(list);
    testing::InjectedOps injected;
    int writes = 0;
    testing::CurrentHooks().write = [&](int fd, const void* b, size_t n) {
      if (++writes == 2) ::close(readEnd);
      return sys::RealOps().write(fd, b, n);
    };
    const std::string message = Save(form, list, fifo);
    const std::string expected = form == Form::LinkPage ? "I/O-Fehler 32" : "Stream-Write-Fehler ";
    return (message == expected ? 0 : 1) | (testing::Entries(list) == entries ? 0 : 2);
  });
  ASSERT_NE(status, 10) << "cannot open the FIFO";
  EXPECT_EQ(status, 0) << "-1: killed by a signal; failed checks (bits): message 1, list 2";
}

std::string FormName(const ::testing::TestParamInfo<Form>& form) {
  return form.param == Form::LinkPage ? "page" : "urls";
}

INSTANTIATE_TEST_SUITE_P(Stream, FifoTest, ::testing::Values(Form::LinkPage, Form::UrlList),
                         FormName);

// A pipe named through the kernel's own links (/dev/fd/N, /proc/self/fd/N, as /dev/stdout
// names standard output), which name it by no path: written in place, as a shell's `>` writes.
TEST(StreamTargetTest, PipeThroughTheKernelsOwnLinkIsWrittenInPlace) {
  for (const std::string folder : {"/dev/fd/", "/proc/self/fd/"}) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    MemoryLinkList list;
    list.AddEntry(MakeEntry("A", "http://a.example"));
    list.AddEntry(MakeEntry("B", "http://b.example"));
    EXPECT_EQ(Save(Form::UrlList, list, folder + std::to_string(ends[1])), "no failure") << folder;
    ::close(ends[1]);
    char got[256];
    const ssize_t n = ::read(ends[0], got, sizeof got);
    ::close(ends[0]);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0),
              "http://a.example\r\nhttp://b.example\r\n")
        << folder;
    EXPECT_EQ(list.EntryCount(), 0);
  }
}

// A link to a device is followed to it, as a shell's `>` follows it.
TEST(StreamTargetTest, LinkToADeviceIsWrittenThrough) {
  testing::TempDir dir;
  const auto link = dir.Path() / "out.txt";
  fs::create_symlink("/dev/null", link);
  MemoryLinkList list;
  Fill(list);
  EXPECT_EQ(Save(Form::UrlList, list, link.string()), "no failure");
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(fs::read_symlink(link), "/dev/null");
  EXPECT_EQ(testing::ListDir(dir.Path()), "out.txt\n");
}

}  // namespace
}  // namespace links
