// Memory running out at each allocation of a save in turn: the first, the second, ... until
// the save gets through. Every failed save must leave the list, the old file and the folder as
// they were and no descriptor open; the one that gets through must write the whole file.
// This test binary replaces the global operator new so that it can fail the n-th allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "links/captions.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/link_page.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/child_process.h"
#include "tests/links/failing_new.h"
#include "tests/links/injected_ops.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

namespace fs = std::filesystem;
using testing::CurrentHooks;
using testing::g_allocationsLeft;
using testing::InjectedOps;
using testing::ListDir;
using testing::OpenDescriptors;
using testing::ReadFile;
using Lines = std::vector<std::string>;

enum class Form { LinkPage, UrlList };

// Keeps the last caption without allocating, so that every allocation counted is the save's.
class FixedCaption : public StatusCaption {
 public:
  void SetCaption(std::string_view text) override {
    m_size = text.copy(m_text, sizeof m_text);
    ++sets;
  }
  std::string_view Text() const { return {m_text, m_size}; }
  int sets = 0;

 private:
  char m_text[64] = {};
  std::size_t m_size = 0;
};

struct Case {
  const char* name;
  Form form;
  bool unnamed;
};

const Case Cases[] = {
    {"page_unnamed", Form::LinkPage, true},
    {"page_named", Form::LinkPage, false},
    {"urls_unnamed", Form::UrlList, true},
    {"urls_named", Form::UrlList, false},
};

class SaveMemoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(SaveMemoryTest, FailsCleanlyAtEveryAllocation) {
  const auto& c = GetParam();
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old file\r\n");
  MemoryLinkList list;
  for (int i = 0; i < 300; ++i)
    list.AddEntry(
        MakeEntry("Title " + std::to_string(1000 + i),
                  "http://h" + std::to_string(1000 + i) + ".example/" + std::string(200, 'p')));
  const Lines entries = testing::Entries(list);
  const std::string folder = ListDir(dir.Path());
  const int descriptors = OpenDescriptors();
  FixedCaption caption;
  InjectedOps injected;
  CurrentHooks().namedOnly = !c.unnamed;

  int failures = 0;
  for (long n = 0;; ++n) {
    bool outOfMemory = false;
    g_allocationsLeft.store(n);
    try {
      if (c.form == Form::LinkPage)
        WriteLinkPage(list, target, "12/22/26");
      else
        WriteUrlList(list, target, caption);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
    g_allocationsLeft.store(-1);
    if (!outOfMemory) break;
    ++failures;
    ASSERT_EQ(testing::Entries(list), entries) << "allocation " << n;
    ASSERT_TRUE(ReadFile(target) == "old file\r\n") << "the old file changed at allocation " << n;
    ASSERT_EQ(ListDir(dir.Path()), folder) << "allocation " << n;
    ASSERT_EQ(OpenDescriptors(), descriptors) << "allocation " << n;
    ASSERT_EQ(caption.sets, 0) << "allocation " << n;
  }
  EXPECT_GE(failures, 5) << "the save allocates less than expected; is operator new replaced?";
  const std::string saved = ReadFile(target);
  if (c.form == Form::LinkPage) {
    EXPECT_TRUE(
        saved.ends_with("</a></li>\r\n<!-- END OF YOUR CODE -->\r\n</BODY>\r\n</HTML>\r\n"));
    EXPECT_EQ(testing::Entries(list), entries);
  } else {
    std::string urls;
    for (const auto& e : entries) urls.append(EntryURL(e)).append("\r\n");
    EXPECT_TRUE(saved == urls) << saved.size() << " bytes";
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(caption.Text(), CountCaption(0));
  }
  EXPECT_EQ(ListDir(dir.Path()), folder);
}

INSTANTIATE_TEST_SUITE_P(Memory, SaveMemoryTest, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace links
