// The extended attributes a save's new file takes over from the file it replaces, as
// `cp --preserve=all` takes them over: every one the system's rules (/etc/xattr.conf, read by
// libattr) let a copy keep, but the ACLs, which AccessAcl gives with the permissions.
#pragma once

#include <string>

namespace links {

// Copies the attributes of the file at path, a name whose last part is no symbolic link, to
// the file open as fd. An attribute that this user may not read or set (trusted.* and
// security.* for a user without privileges, any on a file system that keeps none) is left
// out, as cp leaves it out: no attribute grants anyone access that the permissions deny.
// Throws bad_alloc.
void CopyExtendedAttributes(const std::string& path, int fd);

}  // namespace links
