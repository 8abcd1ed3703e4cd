// Where a save lands, compared with where the kernel writes for the same name: each case
// builds the same tree twice, opens the name with O_CREAT in one copy as `printf > OUT` does,
// saves a URL list under it in the other, as the window's Save does, and compares the two
// trees whole. Either both write the same file or both fail and change nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "links/entry.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/case_name.h"
#include "tests/links/child_process.h"
#include "tests/links/failure_of.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

namespace fs = std::filesystem;

// In a case's links and name, the tree's own absolute path, so that a name can begin at the
// root and climb above it.
constexpr std::string_view Root = "{ROOT}";

struct PathShape {
  const char* name;
  // Symbolic links to make, name -> what it holds, in the tree.
  std::vector<std::pair<std::string, std::string>> links;
  std::string target;  // what the save is given, from the tree
};

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The tree: x/y/out.html and y/out.html, so that a ".." taken one folder too short or too far
// writes a file that exists, and a regular file to walk through.
void BuildTree(const fs::path& root, const PathShape& shape) {
  fs::create_directories(root / "x" / "y");
  fs::create_directories(root / "y");
  WriteFile(root / "x" / "y" / "out.html", "old x/y\r\n");
  WriteFile(root / "y" / "out.html", "old y\r\n");
  WriteFile(root / "file.htm", "old file\r\n");
  for (const auto& [name, text] : shape.links) {
    std::string to = text;
    if (const auto p = to.find(Root); p != std::string::npos)
      to.replace(p, Root.size(), root.string());
    fs::create_symlink(to, root / name);
  }
}

std::string FullName(const fs::path& root, const std::string& target) {
  std::string name = target;
  if (const auto p = name.find(Root); p != std::string::npos) {
    name.replace(p, Root.size(), root.string());
    return name;
  }
  return root.string() + "/" + name;
}

// Every entry under folder, and what a link holds or a file contains, with root written as
// {ROOT}. Links are not followed: a loop of them is a case.
void ListTree(const fs::path& root, const fs::path& folder, std::vector<std::string>& lines) {
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string line = e.path().lexically_relative(root).string();
    const auto type = e.symlink_status().type();
    if (type == fs::file_type::symlink) {
      std::string to = fs::read_symlink(e.path()).string();
      if (const auto p = to.find(root.string()); p != std::string::npos)
        to.replace(p, root.string().size(), Root);
      line += " -> " + to;
    } else if (type == fs::file_type::directory) {
      line += "/";
      ListTree(root, e.path(), lines);
    } else {
      line += ": " + testing::ReadFile(e.path().string());
    }
    lines.push_back(line);
  }
}

std::string TreeOf(const fs::path& root) {
  std::vector<std::string> lines;
  ListTree(root, root, lines);
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  return joined;
}

const std::string Urls = "http://a.example\r\nhttp://b.example\r\n";

// What the kernel does with the name: true where it opened a file and took the bytes.
bool KernelWrites(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = ::write(fd, Urls.data(), Urls.size()) == static_cast<ssize_t>(Urls.size());
  return ::close(fd) == 0 && written;
}

bool SaveWrites(const std::string& name) {
  MemoryLinkList list;
  list.AddEntry(MakeEntry("A", "http://a.example"));
  list.AddEntry(MakeEntry("B", "http://b.example"));
  testing::CaptionRecorder caption;
  return testing::FailureOf([&] { WriteUrlList(list, name, caption); }) == "no failure";
}

const PathShape PathShapes[] = {
    // "." followed by "..": the ".." leaves the folder that holds the ".".
    {"typed_dot_then_dot_dot", {}, "x/./../y/out.html"},
    {"link_holding_dot_then_dot_dot", {{"x/up2", "./../y/out.html"}}, "x/up2"},
    {"link_holding_dot_then_dot_dot_to_a_new_file", {{"x/new", "./../y/new.html"}}, "x/new"},
    {"dot_dot_behind_a_linked_folder", {{"deep", "x/y"}}, "deep/../y/out.html"},
    {"dot_dot_behind_a_link_holding_a_dot", {{"deep", "x/./y/."}}, "deep/../y/out.html"},
    {"link_to_a_folder_through_dot_dot", {{"x/back", "../x/y/.."}}, "x/back/y/out.html"},
    {"link_holding_only_a_dot", {{"here", "."}}, "here/x/./y/out.html"},
    {"link_to_dot_dot", {{"x/up", ".."}}, "x/up/y/out.html"},
    {"links_in_links", {{"a", "b/./out.html"}, {"b", "x/./y"}}, "a"},
    {"links_in_links_with_dot_dot", {{"a", "b/../y/out.html"}, {"b", "x/./y"}}, "a"},
    {"dot_dot_at_the_root", {}, "/../..{ROOT}/y/out.html"},
    {"dot_dot_behind_a_link_to_the_root", {{"r", "/"}}, "r/..{ROOT}/x/./../y/out.html"},
    {"absolute_link_holding_dot_then_dot_dot", {{"x/abs", "{ROOT}/x/./../y/out.html"}}, "x/abs"},
    {"doubled_slashes_and_dots", {}, "x//.//y/.//../../y///out.html"},
    // Names that name a folder or need one where there is a file: the kernel refuses them.
    {"dot_at_the_end", {}, "x/."},
    {"dot_dot_at_the_end", {}, "x/y/.."},
    {"link_to_a_dot_at_the_end", {{"x/cur", "y/."}}, "x/cur"},
    {"trailing_slash_on_a_new_name", {}, "x/new.html/"},
    {"trailing_slash_on_a_file", {}, "y/out.html/"},
    {"trailing_slash_on_a_folder", {}, "x/"},
    {"trailing_slash_behind_a_link", {{"x/to", "../y/out.html"}}, "x/to/"},
    {"link_holding_a_trailing_slash", {{"x/to", "../y/out.html/"}}, "x/to"},
    {"dot_dot_through_a_file", {}, "file.htm/../y/out.html"},
    {"dot_through_a_file", {}, "file.htm/."},
    {"dot_dot_through_a_missing_folder", {}, "nowhere/../y/out.html"},
    {"link_loop", {{"l1", "l2"}, {"l2", "l1"}}, "l1"},
    // The shapes that held before.
    {"plain_name", {}, "y/out.html"},
    {"new_name", {}, "x/new.html"},
    {"dot_dot_after_plain_folders", {}, "x/y/../../y/out.html"},
    {"leading_dot", {}, "./y/out.html"},
    {"link_to_a_file", {{"link.htm", "y/out.html"}}, "link.htm"},
    {"link_to_a_file_not_there_yet", {{"link.htm", "x/new.html"}}, "link.htm"},
    {"link_relative_to_its_own_folder", {{"x/y/link.htm", "../../y/out.html"}}, "x/y/link.htm"},
    {"chain_of_links", {{"a", "b"}, {"b", "x/y/out.html"}}, "a"},
    {"link_as_a_folder", {{"lx", "x"}}, "lx/y/out.html"},
    {"link_into_a_missing_folder", {{"link.htm", "nowhere/new.html"}}, "link.htm"},
};

class PathShapeTest : public ::testing::TestWithParam<PathShape> {};

TEST_P(PathShapeTest, SaveWritesWhatTheKernelWrites) {
  const auto& shape = GetParam();
  testing::TempDir dir;
  const fs::path kernelTree = dir.Path() / "kernel";
  const fs::path saveTree = dir.Path() / "save";
  BuildTree(kernelTree, shape);
  BuildTree(saveTree, shape);
  const bool kernelWrote = KernelWrites(FullName(kernelTree, shape.target));
  const bool saveWrote = SaveWrites(FullName(saveTree, shape.target));
  EXPECT_EQ(saveWrote, kernelWrote) << "1: written, 0: failed";
  EXPECT_EQ(TreeOf(saveTree), TreeOf(kernelTree));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathShapeTest, ::testing::ValuesIn(PathShapes),
                         testing::CaseName{});

// The kernel looks ".." up inside the folder before it, so a user who may not search that
// folder is refused, and so is their save, which must not take ".." by the name alone.
TEST(PathShapeTest, DotDotInAFolderThatMayNotBeSearched) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a tree for another user";
  using testing::Nobody;
  using testing::NoGroup;
  testing::TempDir dir;
  const std::string name = "x/../y/out.html";
  std::vector<fs::path> trees = {dir.Path() / "kernel", dir.Path() / "save"};
  for (const auto& tree : trees) {
    BuildTree(tree, PathShape{"", {}, name});
    for (const auto& e : fs::recursive_directory_iterator(tree))
      ASSERT_EQ(::lchown(e.path().c_str(), Nobody, NoGroup), 0);
    ASSERT_EQ(::chown(tree.c_str(), Nobody, NoGroup), 0);
    ASSERT_EQ(::chmod((tree / "x").c_str(), 0600), 0);
  }
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const int status = testing::InChild([&] {
    if (!testing::BecomeNobody()) return 10;
    return (KernelWrites(FullName(trees[0], name)) ? 1 : 0) |
           (SaveWrites(FullName(trees[1], name)) ? 2 : 0);
  });
  ASSERT_NE(status, 10) << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0) << "written (bits): by the kernel 1, by the save 2";
  EXPECT_EQ(TreeOf(trees[1]), TreeOf(trees[0]));
}

}  // namespace
}  // namespace links
