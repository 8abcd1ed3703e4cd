// What a save's new file takes over from the file it replaces, so that saving changes who may
// use the file in nothing: the owner and group where this user may give them, the access ACL,
// the other extended attributes `cp --preserve=all` keeps, and the whole mode, set-user-ID,
// set-group-ID and sticky bits included.
//
// At no moment does the new file let in anyone whom the old one kept out. It is created with
// no permission bits at all (TemporaryFile), which also leaves every entry that the folder's
// default ACL hands down without effect; before its first byte it gets the old ACL and mode
// without the set-ID bits, and only after its last byte the attributes and the whole mode,
// since a write by a process without CAP_FSETID clears the set-ID bits, and any write clears
// the file capabilities (security.capability).
//
// Where the owner or the group cannot be kept (a user saving over another's file, or over a
// file of a group they are not in), the new file belongs to the saver, and the rights are cut
// to what still means the same: where the group changed, the new group gets nothing and the
// others only what the old group had as well (AccessAcl::ForANewGroup); where either changed,
// the set-ID and sticky bits go, as cp -p drops them, since they would stand for a user or
// group they were not set for. The owner's bits stay, since the new owner is the saver, who
// may set them anyway.
#pragma once

#include <sys/stat.h>

#include <string>

#include "links/access_acl.h"

namespace links {

class KeptPermissions {
 public:
  // Reads what the old file at path (a name whose last part is no symbolic link) grants, as
  // old, its status, says. Throws EInOutError, bad_alloc.
  KeptPermissions(const std::string& path, const struct stat& old);

  // For the new file open as fd, still empty: the owner and group, then the old ACL and mode
  // without the set-ID bits. A refusal of the owner or group is no failure (the rights are cut
  // to suit); a refusal of the ACL or mode is, as a private file must not come back open.
  // Throws EInOutError.
  void GiveBeforeWriting(int fd);
  // For the new file once it is written whole: the extended attributes, then the whole mode.
  // Throws EInOutError, bad_alloc.
  void GiveAfterWriting(int fd);

 private:
  std::string m_path;
  struct stat m_old;
  AccessAcl m_acl;
  mode_t m_mode = 0;  // the whole mode to give, known once the owner is
};

}  // namespace links
