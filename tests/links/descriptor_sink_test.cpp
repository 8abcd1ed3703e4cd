// The writers through an open descriptor: the same bytes as the saved file, to the byte,
// however the descriptor takes them (whole, a few bytes a call, past the buffer), and a
// descriptor that refuses them fails the save with the file's messages.
#include "links/descriptor_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "links/entry.h"
#include "links/errors.h"
#include "links/link_page.h"
#include "links/stored_link_list.h"
#include "links/sys_ops.h"
#include "links/url_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/case_name.h"
#include "tests/links/child_process.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using testing::CaptionRecorder;
using testing::Entries;
using testing::ReadFile;
using testing::TempDir;

// How the descriptor takes what is written: 0 takes all, n at most n bytes a call,
// a negative value fails every call with that errno.
int g_writeLimit = 0;

ssize_t LimitedWrite(int fd, const void* bytes, size_t count) {
  if (g_writeLimit < 0) {
    errno = -g_writeLimit;
    return -1;
  }
  if (g_writeLimit > 0) count = std::min(count, static_cast<size_t>(g_writeLimit));
  return sys::RealOps().write(fd, bytes, count);
}

// Swaps the write call for the test's and puts the real one back afterwards.
class DescriptorSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { sys::CurrentOps().write = LimitedWrite; }
  void TearDown() override {
    sys::CurrentOps() = sys::RealOps();
    g_writeLimit = 0;
  }

  // A list of count entries whose bytes include the separator and a high byte.
  static void Fill(MemoryLinkList& list, int count) {
    for (int i = 0; i < count; ++i)
      list.AddEntry(MakeEntry("Title \xE4 " + std::to_string(i),
                              "http://host.example/" + std::to_string(i) + "/page.htm"));
  }

  // Opens name in the test folder for writing, as a shell redirection would.
  int Open(const std::string& name) {
    const int fd = ::open(m_dir.File(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    return fd;
  }

  TempDir m_dir;
};

struct Shape {
  const char* name;
  int entries;
  int writeLimit;
};

class SameBytesTest : public DescriptorSinkTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(SameBytesTest, BothWritersGiveTheFileBytes) {
  MemoryLinkList list;
  Fill(list, GetParam().entries);
  const std::string pageName = m_dir.File("links.htm");
  WriteLinkPage(list, pageName, "1/2/26");

  g_writeLimit = GetParam().writeLimit;
  const int pageFd = Open("page.out");
  DescriptorSink page(pageFd);
  WriteLinkPage(list, page, pageName, "1/2/26");
  ::close(pageFd);
  EXPECT_EQ(ReadFile(m_dir.File("page.out")), ReadFile(pageName));

  g_writeLimit = 0;
  MemoryLinkList fileList;
  Fill(fileList, GetParam().entries);
  CaptionRecorder fileCaption;
  WriteUrlList(fileList, m_dir.File("links.TXT"), fileCaption);

  g_writeLimit = GetParam().writeLimit;
  const int urlsFd = Open("urls.out");
  DescriptorSink urls(urlsFd);
  CaptionRecorder caption;
  WriteUrlList(list, urls, caption);
  ::close(urlsFd);
  EXPECT_EQ(ReadFile(m_dir.File("urls.out")), ReadFile(m_dir.File("links.TXT")));
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(caption.captions, fileCaption.captions);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SameBytesTest,
                         ::testing::Values(Shape{"empty", 0, 0}, Shape{"few", 3, 0},
                                           Shape{"past_the_buffer", 3000, 0},
                                           Shape{"seven_bytes_a_call", 300, 7}),
                         testing::CaseName());

struct Refusal {
  const char* name;
  int err;
  const char* pageMessage;
};

class RefusalTest : public DescriptorSinkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, FailsTheSaveAndKeepsTheList) {
  MemoryLinkList list;
  Fill(list, 3);
  const auto before = Entries(list);
  g_writeLimit = -GetParam().err;
  const int fd = Open("out");

  DescriptorSink page(fd);
  try {
    WriteLinkPage(list, page, "-", "1/2/26");
    ADD_FAILURE() << "the page was written";
  } catch (const EInOutError& failure) {
    EXPECT_STREQ(failure.what(), GetParam().pageMessage);
  }

  DescriptorSink urls(fd);
  CaptionRecorder caption;
  EXPECT_THROW(WriteUrlList(list, urls, caption), EWriteError);
  EXPECT_EQ(Entries(list), before);
  EXPECT_TRUE(caption.captions.empty());
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusalTest,
                         ::testing::Values(Refusal{"full_disk", ENOSPC,
                                                   "Kapazität des Datenträgers erschöpft"},
                                           Refusal{"closed_pipe", EPIPE, "I/O-Fehler 32"},
                                           Refusal{"not_open_for_writing", EBADF, "I/O-Fehler 9"}),
                         testing::CaseName());

// Standard output redirected to a file under a file-size limit: the write that passes the
// limit must fail the save with the full disk's message, not kill the process with SIGXFSZ.
TEST_F(DescriptorSinkTest, WritePastTheFileSizeLimitIsAFullDisk) {
  const int fd = Open("out");
  const int status = testing::InChild([fd] {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
    MemoryLinkList list;
    Fill(list, 300);
    DescriptorSink page(fd);
    try {
      WriteLinkPage(list, page, "-", "1/2/26");
    } catch (const EInOutError& failure) {
      return std::string(failure.what()) == "Kapazität des Datenträgers erschöpft" ? 0 : 1;
    }
    return 2;
  });
  ::close(fd);
  ASSERT_NE(status, 100) << "setrlimit refused";
  EXPECT_EQ(status, 0) << "-1: killed by a signal, 1: another message, 2: no failure";
}

}  // namespace
}  // namespace links
