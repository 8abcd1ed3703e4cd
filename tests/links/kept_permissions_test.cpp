// What a saved file keeps of the one it replaces (owner, group, mode with its set-ID bits,
// access ACL, extended attributes), saved by root and by an unprivileged user, against what
// `cp --preserve=all` run by the same user gives and against the old file itself; and that at
// no moment of a save does the new file let in anyone whom the old one kept out, in a folder
// whose default ACL would hand every new file to everyone.
#include <acl/libacl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "links/output_file.h"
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
using testing::InjectedOps;

using testing::BecomeNobody;
using testing::Nobody;
using testing::NoGroup;
constexpr uid_t OldOwner = 4321;
constexpr gid_t OldGroup = 8765;
const std::string Content(100 * 1024, 'x');  // more than one write

// Entries every new file in the folder would get from its default ACL: all of them open.
constexpr const char* OpenDefaultAcl = "u::rwx,u:4321:rwx,g::rwx,g:8765:rwx,m::rwx,o::rwx";

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct PermissionCase {
  const char* name;
  bool asNobody;  // else root saves
  uid_t uid;      // of the old file
  gid_t gid;
  mode_t mode;
  std::string acl;  // the old file's ACL, set after the mode; empty: the mode's own
  Attributes attributes = {};
  // Where the save cannot keep everything: what it gives, as Description() writes it. Empty
  // where it keeps the old file's description whole.
  std::string kept = "";
  // cp --preserve=all, run by the same user, gives the same; not where cp would hand the old
  // group's rights to the saver's own group.
  bool asCp = true;
};

const PermissionCase PermissionCases[] = {
    {"root_0600", false, OldOwner, OldGroup, 0600, ""},
    {"root_0644", false, OldOwner, OldGroup, 0644, ""},
    {"root_4755", false, OldOwner, OldGroup, 04755, ""},
    {"root_2775", false, OldOwner, OldGroup, 02775, ""},
    {"root_0640_acl_for_nobody", false, OldOwner, OldGroup, 0640,
     "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"},
    // The group may not read what one user may: the mode alone (0660) would let it.
    {"root_0600_acl_group_shut_out", false, OldOwner, OldGroup, 0600,
     "u::rw-,u:nobody:rw-,g::---,m::rw-,o::---"},
    {"root_acl_named_group_and_set_id", false, OldOwner, OldGroup, 06750,
     "u::rwx,g::r-x,g:nogroup:rwx,m::rwx,o::---"},
    {"root_attributes",
     false,
     OldOwner,
     OldGroup,
     0644,
     "",
     {{"user.linkfang", "one"},
      {"user.empty", ""},
      {"trusted.linkfang", "two"},
      {"security.linkfang", "three"}}},
    {"user_0600", true, Nobody, NoGroup, 0600, ""},
    {"user_0644", true, Nobody, NoGroup, 0644, ""},
    {"user_4755", true, Nobody, NoGroup, 04755, ""},
    {"user_2775", true, Nobody, NoGroup, 02775, ""},
    {"user_0640_acl_for_another_user", true, Nobody, NoGroup, 0640,
     "u::rw-,u:4321:rw-,g::r--,m::rw-,o::---"},
    {"user_4750_acl_group_shut_out", true, Nobody, NoGroup, 04750,
     "u::rwx,u:4321:r-x,g::---,m::r-x,o::---"},
    // A user may set no security.* attribute: left out, as cp leaves it out.
    {"user_attributes",
     true,
     Nobody,
     NoGroup,
     0640,
     "",
     {{"user.linkfang", "one"}, {"security.linkfang", "three"}},
     "65534:65534 0640 u::rw-,g::r--,o::--- user.linkfang=one"},
    // The user's own file of a group they are not in: the file becomes theirs alone as to the
    // group. cp would hand the old group's entry to the user's own group.
    {"user_file_of_a_group_not_joined_with_acl",
     true,
     Nobody,
     OldGroup,
     02644,
     "u::rw-,u:4321:rw-,g::r--,m::rw-,o::r--",
     {},
     "65534:65534 0664 u::rw-,u:4321:rw-,g::---,m::rw-,o::r--",
     false},
};

// The ACL in its short text, numbers for names.
std::string AclText(const std::string& path) {
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return "no ACL";
  char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
  std::string result = text ? text : "?";
  ::acl_free(text);
  ::acl_free(acl);
  return result;
}

// Every extended attribute but the ACL, as root reads them: name=value, sorted.
std::string AttributesOf(const std::string& path) {
  char names[4096];
  const ssize_t n = ::llistxattr(path.c_str(), names, sizeof names);
  std::map<std::string, std::string> all;
  for (ssize_t at = 0; at < n;) {
    const std::string name = names + at;
    at += static_cast<ssize_t>(name.size()) + 1;
    if (name == "system.posix_acl_access") continue;
    char value[256];
    const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value, sizeof value);
    all[name] = size < 0 ? "?" : std::string(value, static_cast<std::size_t>(size));
  }
  std::string text;
  for (const auto& [name, value] : all) text += " " + name + "=" + value;
  return text;
}

// "uid:gid mode acl attributes", so that a failure shows everything at once.
std::string Description(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "missing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " + mode + " " +
         AclText(path) + AttributesOf(path);
}

// Gives path the case's old attributes. False where the file system refuses an attribute.
bool GiveOldAttributes(const std::string& path, const PermissionCase& c) {
  if (::chown(path.c_str(), c.uid, c.gid) != 0 || ::chmod(path.c_str(), c.mode) != 0) return false;
  // Always set, so that no entry the folder handed down stays.
  acl_t acl = c.acl.empty() ? ::acl_from_mode(c.mode) : ::acl_from_text(c.acl.c_str());
  const bool set = acl && ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  ::acl_free(acl);
  if (!set) return false;
  for (const auto& [name, value] : c.attributes) {
    if (::lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// A folder of the saver's, whose default ACL hands every new file to everyone. Throws where
// it cannot be made so.
fs::path FolderFor(const testing::TempDir& dir, const PermissionCase& c) {
  const fs::path folder = dir.Path() / "out";
  fs::create_directory(folder);
  fs::permissions(dir.Path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  if (c.asNobody && ::chown(folder.c_str(), Nobody, NoGroup) != 0)
    throw std::runtime_error("cannot give the folder to nobody");
  acl_t open = ::acl_from_text(OpenDefaultAcl);
  const int set = ::acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, open);
  ::acl_free(open);
  if (set != 0) throw std::runtime_error("cannot give the folder a default ACL");
  return folder;
}

void SaveContent(const std::string& target) {
  OutputFile file(target);
  file.Write(Content);
  file.Commit();
}

class PermissionTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionTest, KeepsWhatCpPreserveAllKeeps) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up the old file and the user";
  const auto& c = GetParam();
  testing::TempDir dir;
  const fs::path folder = FolderFor(dir, c);
  const std::string target = (folder / "links.htm").string();
  const std::string copy = (folder / "copy.htm").string();
  std::ofstream(target, std::ios::binary) << "old\r\n";
  if (!GiveOldAttributes(target, c))
    GTEST_SKIP() << "the file system refuses the old file's attributes";
  const std::string old = Description(target);

  const int copied = testing::InChild([&] {
    if (c.asNobody && !BecomeNobody()) return 10;
    ::execl("/bin/cp", "cp", "--preserve=all", target.c_str(), copy.c_str(), nullptr);
    return 11;
  });
  ASSERT_EQ(copied, 0) << "cp --preserve=all failed (10: no user, 11: no cp)";
  const int saved = testing::InChild([&] {
    if (c.asNobody && !BecomeNobody()) return 10;
    SaveContent(target);
    return 0;
  });
  ASSERT_EQ(saved, 0) << "the save failed";
  EXPECT_TRUE(testing::ReadFile(target) == Content);

  const std::string kept = Description(target);
  EXPECT_EQ(kept, c.kept.empty() ? old : c.kept);
  if (c.asCp) {
    EXPECT_EQ(kept, Description(copy));
  }
}

INSTANTIATE_TEST_SUITE_P(Permissions, PermissionTest, ::testing::ValuesIn(PermissionCases),
                         testing::CaseName{});

// Who a file lets in, entry by entry: the owner, each named user and group, the owning group,
// the others, with the mask applied where it bounds an entry; and its set-ID and sticky bits.
using Grants = std::map<std::string, mode_t>;

Grants GrantsOf(acl_t acl, mode_t mode) {
  Grants grants;
  grants["special"] = mode & 07000;
  mode_t mask = 07;
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1;
       which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    ::acl_get_tag_type(entry, &tag);
    acl_permset_t set = nullptr;
    ::acl_get_permset(entry, &set);
    mode_t bits = 0;
    for (const acl_perm_t perm : {ACL_READ, ACL_WRITE, ACL_EXECUTE})
      if (::acl_get_perm(set, perm) == 1) bits |= perm;
    std::string key;
    if (tag == ACL_USER || tag == ACL_GROUP) {
      const auto* id = static_cast<const id_t*>(::acl_get_qualifier(entry));
      key = (tag == ACL_USER ? "user:" : "group:") + std::to_string(*id);
      ::acl_free(const_cast<id_t*>(id));
    } else if (tag == ACL_MASK) {
      mask = bits;
      continue;
    } else {
      key = tag == ACL_USER_OBJ ? "owner" : tag == ACL_GROUP_OBJ ? "group" : "others";
    }
    grants[key] = bits;
  }
  for (auto& [key, bits] : grants) {
    if (key != "owner" && key != "others" && key != "special") bits &= mask;
  }
  return grants;
}

Grants GrantsOfFd(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  acl_t acl = ::acl_get_fd(fd);
  Grants grants = GrantsOf(acl, st.st_mode);
  ::acl_free(acl);
  return grants;
}

Grants GrantsOfPath(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  Grants grants = GrantsOf(acl, st.st_mode);
  ::acl_free(acl);
  return grants;
}

// The entries of now that grant what old did not, as text; empty where there are none.
std::string WiderThan(const Grants& now, const Grants& old) {
  std::string wider;
  for (const auto& [key, bits] : now) {
    const auto it = old.find(key);
    const mode_t before = it == old.end() ? 0 : it->second;
    if (bits & ~before) wider += key + " ";
  }
  return wider;
}

class MomentTest : public ::testing::TestWithParam<std::tuple<PermissionCase, bool>> {};

// At every call the save makes once its new file exists, before and after the call, the new
// file grants no one more than the old one did.
TEST_P(MomentTest, NewFileIsNeverOpenerThanTheOld) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up the old file and the user";
  const auto& [c, named] = GetParam();
  testing::TempDir dir;
  const fs::path folder = FolderFor(dir, c);
  const std::string target = (folder / "links.htm").string();
  std::ofstream(target, std::ios::binary) << "old\r\n";
  if (!GiveOldAttributes(target, c))
    GTEST_SKIP() << "the file system refuses the old file's attributes";
  const Grants old = GrantsOfPath(target);

  const int status = testing::InChild([&] {
    if (c.asNobody && !BecomeNobody()) return 10;
    InjectedOps injected;
    CurrentHooks().namedOnly = named;
    int fd = -1;
    std::string name;  // the temporary name, once it has one
    int looks = 0;
    std::string wider;
    auto look = [&] {
      if (fd < 0) return;
      ++looks;
      wider += WiderThan(GrantsOfFd(fd), old);
    };
    CurrentHooks().open = [&](const char* path, int flags, mode_t mode) {
      const int opened = sys::RealOps().open(path, flags, mode);
      if (opened >= 0 && ((flags & O_TMPFILE) == O_TMPFILE || (flags & O_EXCL))) fd = opened;
      look();
      return opened;
    };
    auto around = [&](auto call) {
      look();
      const auto result = call();
      look();
      return result;
    };
    CurrentHooks().write = [&](int f, const void* b, size_t n) {
      return around([&] { return sys::RealOps().write(f, b, n); });
    };
    CurrentHooks().fchown = [&](int f, uid_t u, gid_t g) {
      return around([&] { return sys::RealOps().fchown(f, u, g); });
    };
    CurrentHooks().fchmod = [&](int f, mode_t m) {
      return around([&] { return sys::RealOps().fchmod(f, m); });
    };
    CurrentHooks().setAccessAcl = [&](int f, acl_t a) {
      return around([&] { return sys::RealOps().setAccessAcl(f, a); });
    };
    CurrentHooks().fsync = [&](int f) { return around([&] { return sys::RealOps().fsync(f); }); };
    CurrentHooks().linkat = [&](int fromDir, const char* from, int toDir, const char* to,
                                int flags) {
      return around([&] {
        const int linked = sys::RealOps().linkat(fromDir, from, toDir, to, flags);
        if (linked == 0) name = to;
        return linked;
      });
    };
    CurrentHooks().close = [&](int f) {
      if (f == fd) {
        look();
        fd = -1;
      }
      return sys::RealOps().close(f);
    };
    CurrentHooks().rename = [&](const char* from, const char* to) {
      wider += WiderThan(GrantsOfPath(from), old);
      ++looks;
      return sys::RealOps().rename(from, to);
    };
    SaveContent(target);
    if (!wider.empty()) {
      std::fprintf(stderr, "wider than the old file: %s\n", wider.c_str());
      return 1;
    }
    return looks >= 10 ? 0 : 2;
  });
  ASSERT_NE(status, 10) << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0) << "1: wider at some moment, 2: looked at too few moments";
  EXPECT_EQ(WiderThan(GrantsOfPath(target), old), "");
}

std::string MomentName(const ::testing::TestParamInfo<std::tuple<PermissionCase, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_named" : "");
}

INSTANTIATE_TEST_SUITE_P(Permissions, MomentTest,
                         ::testing::Combine(::testing::ValuesIn(PermissionCases),
                                            ::testing::Bool()),
                         MomentName);

// A new name gets what the kernel gives any new file there: here the folder's default ACL.
TEST(NewFileTest, GetsWhatTheKernelGivesANewFile) {
  testing::TempDir dir;
  const fs::path folder = FolderFor(dir, PermissionCase{"", false, 0, 0, 0, ""});
  const std::string made = (folder / "made.htm").string();
  const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const std::string saved = (folder / "saved.htm").string();
  SaveContent(saved);
  EXPECT_EQ(Description(saved), Description(made));
}

// A file system without ACLs refuses to set one; a file whose rights its mode says whole
// is saved with the mode alone.
TEST(NewFileTest, WithoutAclsTheModeAloneIsKept) {
  testing::TempDir dir;
  const std::string target = dir.Write("links.htm", "old\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  InjectedOps injected;
  CurrentHooks().setAccessAcl = [](int, acl_t) { return testing::Fail(EOPNOTSUPP); };
  SaveContent(target);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(testing::ReadFile(target) == Content);
}

}  // namespace
}  // namespace links
