// How a save's new file is written and where it lands: unnamed while it is written where the
// file system allows it, under a temporary name where not (or where /proc is missing), through
// symbolic links that point nowhere yet, and with the old file's owner and permissions, or
// fewer permissions where the owner or group cannot be kept.
#include "links/output_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "links/errors.h"
#include "links/sys_ops.h"
#include "tests/links/case_name.h"
#include "tests/links/child_process.h"
#include "tests/links/failure_of.h"
#include "tests/links/injected_ops.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

namespace fs = std::filesystem;
using testing::CurrentHooks;
using testing::Fail;
using testing::InjectedOps;
using testing::ListDir;
using testing::ReadFile;

const std::string Content(100 * 1024, 'x');  // more than one write
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Saves Content to target through an OutputFile. Throws what the save throws.
void SaveContent(const std::string& target) {
  OutputFile file(target);
  file.Write(Content);
  file.Commit();
}

// Saves Content to target and gives what the folder held at the first write.
std::string FolderWhileWriting(const std::string& target, const fs::path& folder) {
  std::string seen;
  CurrentHooks().write = [&](int fd, const void* b, size_t n) {
    if (seen.empty()) seen = testing::ListSaveDir(folder);
    return sys::RealOps().write(fd, b, n);
  };
  SaveContent(target);
  CurrentHooks().write = nullptr;
  return seen;
}

std::string TemporaryName() { return ".linkfang-" + std::to_string(::getpid()) + "-RANDOM.tmp"; }

TEST(OutputFileTest, IsUnnamedWhileWrittenWhereTheFileSystemAllows) {
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  InjectedOps injected;
  EXPECT_EQ(FolderWhileWriting(target, dir.Path()), "links.htm\n");
  EXPECT_EQ(ReadFile(target), Content);
  EXPECT_EQ(ListDir(dir.Path()), "links.htm\n");
}

TEST(OutputFileTest, IsNamedWhileWrittenWhereUnnamedFilesAreRefused) {
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  InjectedOps injected;
  CurrentHooks().namedOnly = true;
  EXPECT_EQ(FolderWhileWriting(target, dir.Path()), TemporaryName() + "\nlinks.htm\n");
  EXPECT_EQ(ReadFile(target), Content);
  EXPECT_EQ(ListDir(dir.Path()), "links.htm\n");
}

// Saves Content to target in a child process once prepare has changed what the child may do,
// and gives its exit status: 10 where prepare failed, otherwise the failed checks as bits (1
// the folder while writing, named or not, 2 the file and folder afterwards, 99 an exception).
int SaveInChild(const std::function<bool()>& prepare, const std::string& target,
                const fs::path& folder, bool named) {
  return testing::InChild([&] {
    if (!prepare()) return 10;
    InjectedOps injected;
    int code = 0;
    const std::string whileWriting = (named ? TemporaryName() + "\n" : "") + "links.htm\n";
    if (FolderWhileWriting(target, folder) != whileWriting) code |= 1;
    if (ReadFile(target) != Content || ListDir(folder) != "links.htm\n") code |= 2;
    return code;
  });
}

// Naming an unnamed file needs no privilege: a user saving into a folder of their own
// writes it unnamed as root does.
TEST(OutputFileTest, IsUnnamedForAUserWithoutPrivileges) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as a user already";
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  ASSERT_EQ(::chown(dir.Path().c_str(), Nobody, NoGroup), 0);
  ASSERT_EQ(::chown(target.c_str(), Nobody, NoGroup), 0);
  const int status = SaveInChild(
      [] {
        return ::setgroups(0, nullptr) == 0 && ::setgid(NoGroup) == 0 && ::setuid(Nobody) == 0;
      },
      target, dir.Path(), false);
  ASSERT_NE(status, 10) << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0) << "failed checks (bits): unnamed 1, saved 2";
}

// An unnamed file gets its name through /proc/self/fd; without /proc (a chroot, a bare
// container) the save must write a named file from the start. The child unmounts /proc in
// a mount namespace of its own, which needs root.
TEST(OutputFileTest, IsNamedWhileWrittenWithoutProc) {
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  const int status = SaveInChild(
      [] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::umount2("/proc", MNT_DETACH) == 0;
      },
      target, dir.Path(), true);
  if (status == 10) GTEST_SKIP() << "cannot unmount /proc in a mount namespace";
  EXPECT_EQ(status, 0) << "failed checks (bits): named 1, saved 2";
}

// A symbolic link as the target is written through, also where the file it points to does
// not exist yet; the links stay as they are.
struct LinkedTarget {
  const char* name;
  // Symbolic links to make, name -> where it points, in the test's folder.
  std::vector<std::pair<std::string, std::string>> links;
  std::string target;   // what the save is given
  std::string written;  // the file that holds the new content; empty where the save fails
  std::string message = "no failure";
};

const LinkedTarget LinkedTargets[] = {
    {"to_a_file_not_there_yet", {{"link.htm", "real.htm"}}, "link.htm", "real.htm"},
    {"to_a_file_in_another_folder", {{"link.htm", "sub/real.htm"}}, "link.htm", "sub/real.htm"},
    {"relative_to_its_own_folder", {{"sub/link.htm", "../real.htm"}}, "sub/link.htm", "real.htm"},
    {"through_a_chain", {{"a.htm", "b.htm"}, {"b.htm", "sub/c.htm"}}, "a.htm", "sub/c.htm"},
    // ".." behind a link leaves the folder the link leads to, as the kernel takes it, not the
    // link's own folder.
    {"dot_dot_behind_a_linked_folder", {{"deep", "sub/deep"}}, "deep/../real.htm", "sub/real.htm"},
    {"into_a_missing_folder",
     {{"link.htm", "missing/real.htm"}},
     "link.htm",
     "",
     "Ungültiger Dateiname"},
    {"in_a_loop", {{"a.htm", "b.htm"}, {"b.htm", "a.htm"}}, "a.htm", "", "Ungültiger Dateiname"},
};

class LinkedTargetTest : public ::testing::TestWithParam<LinkedTarget> {};

TEST_P(LinkedTargetTest, WritesTheFileItPointsTo) {
  const auto& c = GetParam();
  testing::TempDir dir;
  fs::create_directories(dir.Path() / "sub" / "deep");
  for (const auto& [name, to] : c.links) fs::create_symlink(to, dir.Path() / name);
  const std::string before = ListDir(dir.Path()) + ListDir(dir.Path() / "sub");
  const std::string message = testing::FailureOf([&] { SaveContent(dir.File(c.target)); });
  EXPECT_EQ(message, c.message);
  for (const auto& [name, to] : c.links) {
    ASSERT_TRUE(fs::is_symlink(dir.Path() / name)) << name;
    EXPECT_EQ(fs::read_symlink(dir.Path() / name), to);
  }
  if (c.written.empty()) {
    EXPECT_EQ(ListDir(dir.Path()) + ListDir(dir.Path() / "sub"), before);
  } else {
    EXPECT_EQ(ReadFile(dir.File(c.written)), Content);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedTargetTest, ::testing::ValuesIn(LinkedTargets),
                         testing::CaseName{});

// In a sticky folder that everyone may write to, a link that someone else planted is not
// followed wherever it stands in the name: as its last part, as a folder, or reached through
// the saver's own link. The saver's own links there are followed, and so are the folder
// owner's. Each case runs in a fresh tree: "dir/victim/passwd" (the file a stranger wants
// replaced), "dir/shared" (sticky, everyone may write) and the links of the case.
struct SharedFolderLink {
  const char* name;
  std::string link;    // in dir, made first
  std::string to;      // where it points, from dir
  uid_t owner;         // of the link; Stranger, Saver or FolderOwner
  std::string second;  // a further link of the saver's own, or empty
  std::string secondTo;
  std::string target;  // what the save is given, from dir
  bool followed;       // else refused with "Dateizugriff verweigert"
};

constexpr uid_t Stranger = 4321;
constexpr uid_t FolderOwner = 5432;
constexpr uid_t Saver = 0;

const SharedFolderLink SharedFolderLinks[] = {
    {"strangers_link_as_the_file", "shared/passwd", "../victim/passwd", Stranger, "", "",
     "shared/passwd", false},
    {"strangers_link_to_a_new_file", "shared/new.htm", "../victim/new.htm", Stranger, "", "",
     "shared/new.htm", false},
    {"strangers_link_as_a_folder", "shared/bsub", "../victim", Stranger, "", "",
     "shared/bsub/passwd", false},
    {"strangers_link_as_a_folder_to_a_new_file", "shared/bsub", "../victim", Stranger, "", "",
     "shared/bsub/new.htm", false},
    {"strangers_link_behind_an_own_link", "shared/bsub", "../victim", Stranger, "mine",
     "shared/bsub", "mine/passwd", false},
    {"strangers_link_behind_an_own_link_there", "shared/b.htm", "../victim/passwd", Stranger,
     "shared/a.htm", "b.htm", "shared/a.htm", false},
    {"own_link_as_a_folder", "shared/bsub", "../victim", Saver, "", "", "shared/bsub/passwd", true},
    {"folder_owners_link_as_a_folder", "shared/bsub", "../victim", FolderOwner, "", "",
     "shared/bsub/passwd", true},
    {"folder_owners_link_as_the_file", "shared/passwd", "../victim/passwd", FolderOwner, "", "",
     "shared/passwd", true},
};

class SharedFolderLinkTest : public ::testing::TestWithParam<SharedFolderLink> {};

TEST_P(SharedFolderLinkTest, FollowsOnlyLinksTheKernelWouldFollow) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link another owner";
  const auto& c = GetParam();
  testing::TempDir dir;
  fs::create_directory(dir.Path() / "victim");
  const auto victim = dir.Write("victim/passwd", "precious\r\n");
  const auto shared = dir.Path() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chown(shared.c_str(), FolderOwner, FolderOwner), 0);
  fs::create_symlink(c.to, dir.Path() / c.link);
  ASSERT_EQ(::lchown(dir.File(c.link).c_str(), c.owner, c.owner), 0);
  if (!c.second.empty()) fs::create_symlink(c.secondTo, dir.Path() / c.second);
  const std::string before = ListDir(dir.Path()) + ListDir(shared) + ListDir(dir.Path() / "victim");

  const std::string message = testing::FailureOf([&] { SaveContent(dir.File(c.target)); });
  if (c.followed) {
    EXPECT_EQ(message, "no failure");
    const bool newFile = c.target.ends_with("new.htm");
    EXPECT_TRUE(ReadFile(newFile ? dir.File("victim/new.htm") : victim) == Content);
  } else {
    EXPECT_EQ(message, "Dateizugriff verweigert");
    EXPECT_EQ(ReadFile(victim), "precious\r\n");
    EXPECT_EQ(ListDir(dir.Path()) + ListDir(shared) + ListDir(dir.Path() / "victim"), before);
  }
  EXPECT_TRUE(fs::is_symlink(dir.Path() / c.link));
}

INSTANTIATE_TEST_SUITE_P(Links, SharedFolderLinkTest, ::testing::ValuesIn(SharedFolderLinks),
                         testing::CaseName{});

// Names planted beside the target cannot block a save: a name that is taken is drawn anew,
// and the names drawn are random, so no list of them can be guessed in advance.
TEST(OutputFileTest, DrawsAnotherTemporaryNameWhereOneIsTaken) {
  for (const bool named : {true, false}) {
    testing::TempDir dir;
    const auto target = dir.Write("links.htm", "old\r\n");
    InjectedOps injected;
    CurrentHooks().namedOnly = named;
    std::vector<std::string> tried;
    auto taken = [&](const char* name) {
      tried.push_back(fs::path(name).filename().string());
      return tried.size() <= 50;
    };
    CurrentHooks().open = [&](const char* path, int flags, mode_t mode) {
      if ((flags & O_EXCL) && taken(path)) return Fail(EEXIST);
      return sys::RealOps().open(path, flags, mode);
    };
    CurrentHooks().linkat = [&](int fromDir, const char* from, int toDir, const char* to,
                                int flags) {
      if (taken(to)) return Fail(EEXIST);
      return sys::RealOps().linkat(fromDir, from, toDir, to, flags);
    };
    // Looked at while the file is still open: Commit itself must leave no name behind.
    OutputFile file(target);
    file.Write(Content);
    file.Commit();
    EXPECT_EQ(ReadFile(target), Content) << named;
    EXPECT_EQ(ListDir(dir.Path()), "links.htm\n") << named;
    ASSERT_EQ(tried.size(), 51u) << named;
    const std::regex shape(R"(\.linkfang-[0-9]+-[0-9a-f]{16}\.tmp)");
    for (const auto& name : tried) EXPECT_TRUE(std::regex_match(name, shape)) << name;
    std::sort(tried.begin(), tried.end());
    EXPECT_EQ(std::unique(tried.begin(), tried.end()), tried.end()) << "a name drawn twice";
  }
}

// What a replaced file's owner, group and mode become. The old file's mode is 06754 in most
// cases: owner, group and others each with bits of their own, and the set-ID bits.
struct KeptAttributes {
  const char* name;
  uid_t uid;  // of the old file
  gid_t gid;
  mode_t mode;
  uid_t newUid;  // of the new file
  gid_t newGid;
  mode_t newMode;
};

constexpr uid_t OldOwner = 4321;
constexpr gid_t OldGroup = 8765;

// "uid:gid mode", so that a failure shows all three.
std::string Attributes(uid_t uid, gid_t gid, mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return std::to_string(uid) + ":" + std::to_string(gid) + " " + text;
}

std::string AttributesOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "missing";
  return Attributes(st.st_uid, st.st_gid, st.st_mode & 07777);
}

// Root saving over the old file, with the owner change refused as a user meets the refusal:
// the pair only (the saver belongs to the old group) or every change (they belong to none).
enum class Refused { Nothing, ThePair, Everything };

struct InjectedOwnerCase : KeptAttributes {
  Refused refused;
};

const InjectedOwnerCase InjectedOwnerCases[] = {
    {{"owner_and_group_kept", OldOwner, OldGroup, 06754, OldOwner, OldGroup, 06754},
     Refused::Nothing},
    {{"private_file_kept", OldOwner, OldGroup, 0604, OldOwner, OldGroup, 0604}, Refused::Nothing},
    // Root's own file, of a group the saver is not in.
    {{"owner_kept_group_not", 0, OldGroup, 06754, 0, 0, 0704}, Refused::Everything},
    {{"group_kept_owner_not", OldOwner, OldGroup, 06754, 0, OldGroup, 0754}, Refused::ThePair},
    {{"neither_kept", OldOwner, OldGroup, 06754, 0, 0, 0704}, Refused::Everything},
    // The old group may not read what everyone else may; as others now, it still may not.
    {{"others_beyond_the_old_group", OldOwner, OldGroup, 0646, 0, 0, 0604}, Refused::Everything},
    {{"private_file_neither_kept", OldOwner, OldGroup, 0604, 0, 0, 0600}, Refused::Everything},
};

class InjectedOwnerTest : public ::testing::TestWithParam<InjectedOwnerCase> {};

TEST_P(InjectedOwnerTest, GivesTheNewFileNoMoreThanTheOld) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file another owner";
  const auto& c = GetParam();
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  ASSERT_EQ(::chown(target.c_str(), c.uid, c.gid), 0);
  ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
  InjectedOps injected;
  CurrentHooks().fchown = [&c](int fd, uid_t uid, gid_t gid) {
    const bool pair = uid != static_cast<uid_t>(-1);
    if (c.refused == Refused::Everything || (c.refused == Refused::ThePair && pair)) {
      return Fail(EPERM);
    }
    return sys::RealOps().fchown(fd, uid, gid);
  };
  SaveContent(target);
  EXPECT_EQ(AttributesOf(target), Attributes(c.newUid, c.newGid, c.newMode));
  EXPECT_EQ(ReadFile(target), Content);
}

INSTANTIATE_TEST_SUITE_P(Owners, InjectedOwnerTest, ::testing::ValuesIn(InjectedOwnerCases),
                         testing::CaseName{});

// The same for real: root saving, and an unprivileged user (nobody, in a folder of its own,
// belonging to the groups given) saving over a file of its own or another user's.
struct RealOwnerCase : KeptAttributes {
  bool asNobody;
  std::vector<gid_t> groups = {};  // nobody's further groups
};

const RealOwnerCase RealOwnerCases[] = {
    {{"root_keeps_owner_group_and_set_id_bits", OldOwner, OldGroup, 06754, OldOwner, OldGroup,
      06754},
     false},
    {{"own_file_of_a_group_not_joined", Nobody, OldGroup, 0640, Nobody, NoGroup, 0600}, true},
    {{"anothers_file_of_a_joined_group", OldOwner, OldGroup, 02664, Nobody, OldGroup, 0664},
     true,
     {OldGroup}},
    {{"anothers_file_of_another_group", OldOwner, OldGroup, 0646, Nobody, NoGroup, 0604}, true},
};

class RealOwnerTest : public ::testing::TestWithParam<RealOwnerCase> {};

TEST_P(RealOwnerTest, GivesTheNewFileNoMoreThanTheOld) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up the old file and the user";
  const auto& c = GetParam();
  testing::TempDir dir;
  const auto target = dir.Write("links.htm", "old\r\n");
  ASSERT_EQ(::chown(dir.Path().c_str(), Nobody, NoGroup), 0);
  ASSERT_EQ(::chown(target.c_str(), c.uid, c.gid), 0);
  ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
  const int status = testing::InChild([&] {
    if (c.asNobody && (::setgroups(c.groups.size(), c.groups.data()) != 0 ||
                       ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0)) {
      return 10;
    }
    SaveContent(target);
    return 0;
  });
  if (status == 10) GTEST_SKIP() << "cannot become an unprivileged user";
  ASSERT_EQ(status, 0) << "the save failed";
  EXPECT_EQ(AttributesOf(target), Attributes(c.newUid, c.newGid, c.newMode));
  EXPECT_EQ(ReadFile(target), Content);
}

INSTANTIATE_TEST_SUITE_P(Owners, RealOwnerTest, ::testing::ValuesIn(RealOwnerCases),
                         testing::CaseName{});

}  // namespace
}  // namespace links
