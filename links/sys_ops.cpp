/*
 * Fills a constant table with the real system calls and hands out either that table or one
 * process-wide copy that can be changed.
 */
#include "links/sys_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace links::sys {
namespace {

// open is variadic, so its address does not fit the three-argument pointer.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
// AT_EACCESS checks with the effective user and group, not the real ones.
int AccessFile(const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }
int SetStatusFlags(int fd, int flags) { return ::fcntl(fd, F_SETFL, flags); }

const Ops kReal = {
    .open = OpenFile,
    .read = ::read,
    .pread = ::pread,
    .write = ::write,
    .fstat = ::fstat,
    .stat = ::stat,
    .lstat = ::lstat,
    .readlink = ::readlink,
    .fchmod = ::fchmod,
    .fchown = ::fchown,
    .fsync = ::fsync,
    .close = ::close,
    .linkat = ::linkat,
    .rename = ::rename,
    .unlink = ::unlink,
    .access = AccessFile,
    .setStatusFlags = SetStatusFlags,
    .setAccessAcl = ::acl_set_fd,
};

}  // namespace

Ops& CurrentOps() {
  static Ops current = kReal;
  return current;
}

const Ops& RealOps() { return kReal; }

}  // namespace links::sys
