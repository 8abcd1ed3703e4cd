// A file's access ACL (libacl): the owner's, the group's and the others' permissions, and on
// a file system that keeps them, further users and groups with the mask that bounds them. A
// file without those has the three entries its mode stands for, so that every file has one.
#pragma once

#include <sys/acl.h>
#include <sys/types.h>

#include <string>

namespace links {

class AccessAcl {
 public:
  // The ACL of the file at path, a name whose last part is no symbolic link; where its file
  // system keeps none, the one that mode stands for. Throws EInOutError.
  static AccessAcl OfFile(const std::string& path, mode_t mode);
  ~AccessAcl();
  AccessAcl(AccessAcl&& other) noexcept;
  AccessAcl(const AccessAcl&) = delete;
  AccessAcl& operator=(const AccessAcl&) = delete;
  AccessAcl& operator=(AccessAcl&&) = delete;

  // For a file that no longer belongs to the group the ACL was written for: that group's
  // entry grants nothing, since the file's group is now one it never named, and the others
  // keep only what the old group was granted as well, since its members count as others now.
  // Named users and groups still mean who they meant, and keep their entries.
  void ForANewGroup();
  // The permission bits of a mode that agrees with the ACL: the owner's, the mask's (the
  // group's where there is no mask) and the others'.
  mode_t PermissionBits() const;
  // Gives the ACL to the file open as fd, in place of whatever it had. On a file system
  // without ACLs, an ACL that a mode says whole is left to the mode. Throws EInOutError.
  void GiveTo(int fd, const std::string& path) const;

 private:
  explicit AccessAcl(acl_t acl) : m_acl(acl) {}

  acl_t m_acl;
};

}  // namespace links
