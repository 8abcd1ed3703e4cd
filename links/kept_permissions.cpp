#include "links/kept_permissions.h"

#include <cerrno>

#include "links/extended_attributes.h"
#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {
namespace {

// Root may give the new file the old owner and group; anyone else at most the old group, where
// they belong to it, so the group alone is tried when the pair is refused (as cp -p does).
void KeepOwner(int fd, const struct stat& old) {
  if (sys::CurrentOps().fchown(fd, old.st_uid, old.st_gid) == 0) return;
  static_cast<void>(sys::CurrentOps().fchown(fd, static_cast<uid_t>(-1), old.st_gid));
}

}  // namespace

KeptPermissions::KeptPermissions(const std::string& path, const struct stat& old)
    : m_path(path), m_old(old), m_acl(AccessAcl::OfFile(path, old.st_mode)) {}

void KeptPermissions::GiveBeforeWriting(int fd) {
  KeepOwner(fd, m_old);
  struct stat now {};
  if (sys::CurrentOps().fstat(fd, &now) != 0) ThrowFileError(errno, m_path);
  const bool groupKept = now.st_gid == m_old.st_gid;
  if (!groupKept) m_acl.ForANewGroup();
  const bool bothKept = groupKept && now.st_uid == m_old.st_uid;
  const mode_t bits = m_acl.PermissionBits();
  m_mode = bothKept ? bits | (m_old.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) : bits;
  m_acl.GiveTo(fd, m_path);
  if (sys::CurrentOps().fchmod(fd, bits) != 0) ThrowFileError(errno, m_path);
}

void KeptPermissions::GiveAfterWriting(int fd) {
  CopyExtendedAttributes(m_path, fd);
  if (sys::CurrentOps().fchmod(fd, m_mode) != 0) ThrowFileError(errno, m_path);
}

}  // namespace links
