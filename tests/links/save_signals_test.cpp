// Signals during a save, sent for real: a child process saving is stopped at a chosen moment
// and killed, and the folder must then hold the old or the complete file and nothing beside
// it; a write past the file-size limit fails as a full disk instead of killing; and the
// program's own signal actions are the same before, during and after a save where it set
// them, and again after.
#include "links/save_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "links/entry.h"
#include "links/errors.h"
#include "links/link_page.h"
#include "links/stored_link_list.h"
#include "links/sys_ops.h"
#include "links/url_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/child_process.h"
#include "tests/links/failure_of.h"
#include "tests/links/injected_ops.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

namespace fs = std::filesystem;
using testing::CurrentHooks;
using testing::FailureOf;
using testing::InjectedOps;
using testing::ListDir;
using testing::ReadFile;

const std::string OldFile = "old file\r\n";

// 800 entries with 100-byte URLs: either form takes more than one write of 64 KiB.
void Fill(MemoryLinkList& list, int count = 800) {
  for (int i = 0; i < count; ++i) {
    std::string url = "http://h" + std::to_string(10000 + i) + ".example/";
    url.resize(100, 'p');
    list.AddEntry(MakeEntry("Title " + std::to_string(10000 + i), url));
  }
}

std::string TemporaryName(pid_t pid) { return ".linkfang-" + std::to_string(pid) + "-RANDOM.tmp"; }

// Where the child stops: in its second write, after the finished file got its name and
// before it replaced the target, or after it replaced the target (at the folder's flush).
enum class Moment { Writing, Named, Replaced };

struct Kill {
  Moment moment;
  bool unnamed;  // written as an unnamed file; else named throughout
  int signal;
};

std::string KillName(const ::testing::TestParamInfo<Kill>& info) {
  const Kill& k = info.param;
  const char* moment = k.moment == Moment::Writing ? "writing"
                       : k.moment == Moment::Named ? "named"
                                                   : "replaced";
  std::string name = std::string(moment) + (k.unnamed ? "_unnamed_" : "_named_");
  return name + sigabbrev_np(k.signal);
}

// Where the file has a name while the child stops, no process can remove it after SIGKILL.
std::vector<Kill> Kills() {
  std::vector<Kill> all;
  for (const Moment moment : {Moment::Writing, Moment::Named, Moment::Replaced}) {
    for (const bool unnamed : {true, false}) {
      for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        const bool named = moment == Moment::Named || (moment == Moment::Writing && !unnamed);
        if (sig != SIGKILL || !named) all.push_back({moment, unnamed, sig});
      }
    }
  }
  return all;
}

// Tells the parent that the child has arrived, then waits for the signal.
[[noreturn]] void ArriveAndWait(int pipe) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(pipe, &byte, 1);
  for (;;) ::pause();
}

void StopAt(Moment moment, int pipe) {
  auto writes = std::make_shared<int>(0);
  switch (moment) {
    case Moment::Writing:
      CurrentHooks().write = [writes, pipe](int fd, const void* b, size_t n) {
        if (++*writes == 2) ArriveAndWait(pipe);
        return sys::RealOps().write(fd, b, n);
      };
      break;
    case Moment::Named:
      // The first close of a save is the new file's, between getting its name and the rename.
      CurrentHooks().close = [pipe](int) -> int { ArriveAndWait(pipe); };
      break;
    case Moment::Replaced:
      CurrentHooks().fsync = [pipe](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ArriveAndWait(pipe);
        return sys::RealOps().fsync(fd);
      };
      break;
  }
}

class KillTest : public ::testing::TestWithParam<Kill> {};

TEST_P(KillTest, LeavesTheOldOrTheCompleteFileAndNothingBeside) {
  const Kill& k = GetParam();
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", OldFile);
  MemoryLinkList list;
  Fill(list);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(10);
    ::close(pipe[0]);
    InjectedOps injected;
    CurrentHooks().namedOnly = !k.unnamed;
    StopAt(k.moment, pipe[1]);
    try {
      WriteLinkPage(list, target, "12/22/26");
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  pollfd arrival{pipe[0], POLLIN, 0};
  char byte = 0;
  const bool arrived = ::poll(&arrival, 1, 10000) == 1 && ::read(pipe[0], &byte, 1) == 1;
  ::close(pipe[0]);
  const std::string whileStopped = testing::ListSaveDir(dir.Path());
  ::kill(child, arrived ? k.signal : SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(arrived) << "the child did not reach the moment";

  const bool named = k.moment == Moment::Named || (k.moment == Moment::Writing && !k.unnamed);
  EXPECT_EQ(whileStopped, named ? TemporaryName(child) + "\nlinks.htm\n" : "links.htm\n");
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
  EXPECT_EQ(WTERMSIG(status), k.signal);
  EXPECT_EQ(ListDir(dir.Path()), "links.htm\n");
  const std::string now = ReadFile(target);
  if (k.moment == Moment::Replaced) {
    EXPECT_TRUE(now.ends_with("</HTML>\r\n")) << now.size() << " bytes";
  } else {
    EXPECT_EQ(now, OldFile);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, KillTest, ::testing::ValuesIn(Kills()), KillName);

// A file-size limit set to the size of a save's first write: that write ends exactly at the
// limit, the next one would pass it. The save must say the disk is full, not die of SIGXFSZ,
// and leave nothing behind.
class FileSizeLimitTest : public ::testing::TestWithParam<bool> {};

TEST_P(FileSizeLimitTest, FailsAsAFullDisk) {
  const bool unnamed = GetParam();
  testing::TempDir dir;
  const auto page = dir.Write("links.htm", OldFile);
  const auto urls = dir.Write("links.TXT", OldFile);
  const int status = testing::InChild([&] {
    InjectedOps injected;
    CurrentHooks().namedOnly = !unnamed;
    int writes = 0;
    CurrentHooks().write = [&writes](int fd, const void* b, size_t n) {
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = n;
      if (++writes == 1 && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
      return sys::RealOps().write(fd, b, n);
    };
    MemoryLinkList list;
    Fill(list);
    testing::CaptionRecorder caption;
    int code = 0;
    if (FailureOf([&] { WriteLinkPage(list, page, "12/22/26"); }) !=
        "Kapazität des Datenträgers erschöpft")
      code |= 1;
    writes = 0;
    if (FailureOf([&] { WriteUrlList(list, urls, caption); }) != "Stream-Write-Fehler ") code |= 2;
    if (ReadFile(page) != OldFile || ReadFile(urls) != OldFile || list.EntryCount() != 800)
      code |= 4;
    if (ListDir(dir.Path()) != "links.TXT\nlinks.htm\n") code |= 8;
    struct sigaction action {};
    ::sigaction(SIGXFSZ, nullptr, &action);
    if (action.sa_handler != SIG_DFL) code |= 16;
    // What fits under the limit is saved.
    list.DeleteEntries(10, list.EntryCount() - 10);
    writes = 1;
    WriteUrlList(list, urls, caption);
    if (ReadFile(urls).size() != 10 * 102) code |= 32;
    return code;
  });
  ASSERT_NE(status, -1) << "killed by a signal";
  ASSERT_NE(status, 100) << "setrlimit refused";
  EXPECT_EQ(status, 0) << "failed checks (bits): page message 1, URL list message 2, kept 4, "
                          "nothing left 8, SIGXFSZ back 16, small save 32, threw 99";
}

INSTANTIATE_TEST_SUITE_P(Signals, FileSizeLimitTest, ::testing::Bool(),
                         [](const auto& mode) { return mode.param ? "unnamed" : "named"; });

// A program that set an action itself keeps it during a save (its handler runs, an ignored
// signal stays ignored, and the save goes on), and every action is back afterwards.
int g_handled = 0;
void CountSignal(int) { ++g_handled; }

struct Actions {
  struct sigaction term, hup, interrupt, fileSize, pipe;
  sigset_t mask;
};

Actions Current() {
  Actions a{};
  ::sigaction(SIGTERM, nullptr, &a.term);
  ::sigaction(SIGHUP, nullptr, &a.hup);
  ::sigaction(SIGINT, nullptr, &a.interrupt);
  ::sigaction(SIGXFSZ, nullptr, &a.fileSize);
  ::sigaction(SIGPIPE, nullptr, &a.pipe);
  ::pthread_sigmask(SIG_SETMASK, nullptr, &a.mask);
  return a;
}

TEST(SaveSignalsTest, LeavesTheProgramsOwnActionsAndPutsEveryActionBack) {
  struct sigaction handler {};
  handler.sa_handler = CountSignal;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction oldTerm {
  }, oldHup{};
  ::sigaction(SIGTERM, &handler, &oldTerm);
  ::sigaction(SIGHUP, &ignore, &oldHup);
  const Actions before = Current();

  testing::TempDir dir;
  const auto target = dir.Write("links.htm", OldFile);
  MemoryLinkList list;
  Fill(list);
  Actions during{};
  for (const bool unnamed : {true, false}) {
    g_handled = 0;
    InjectedOps injected;
    CurrentHooks().namedOnly = !unnamed;
    CurrentHooks().write = [&](int fd, const void* b, size_t n) {
      during = Current();
      ::raise(SIGTERM);
      ::raise(SIGHUP);
      return sys::RealOps().write(fd, b, n);
    };
    WriteLinkPage(list, target, "12/22/26");
    EXPECT_GE(g_handled, 1);
    EXPECT_TRUE(ReadFile(target).ends_with("</HTML>\r\n"));
    EXPECT_EQ(ListDir(dir.Path()), "links.htm\n");
  }
  const Actions after = Current();
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  ::sigaction(SIGHUP, &oldHup, nullptr);

  EXPECT_EQ(during.term.sa_handler, CountSignal);
  EXPECT_EQ(during.hup.sa_handler, SIG_IGN);
  EXPECT_NE(during.interrupt.sa_handler, SIG_DFL);
  EXPECT_EQ(during.fileSize.sa_handler, SIG_IGN);
  EXPECT_EQ(during.pipe.sa_handler, SIG_IGN);
  EXPECT_EQ(std::memcmp(&during.mask, &before.mask, sizeof(sigset_t)), 0);
  EXPECT_EQ(after.term.sa_handler, CountSignal);
  EXPECT_EQ(after.hup.sa_handler, SIG_IGN);
  EXPECT_EQ(after.interrupt.sa_handler, before.interrupt.sa_handler);
  EXPECT_EQ(after.fileSize.sa_handler, before.fileSize.sa_handler);
  EXPECT_EQ(after.pipe.sa_handler, before.pipe.sa_handler);
  EXPECT_EQ(std::memcmp(&after.mask, &before.mask, sizeof(sigset_t)), 0);
}

}  // namespace
}  // namespace links
