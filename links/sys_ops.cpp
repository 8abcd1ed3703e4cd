#include "links/sys_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace links::sys {
namespace {

int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int accessFile(const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }
int setStatusFlags(int fd, int flags) { return ::fcntl(fd, F_SETFL, flags); }

const Ops kReal = {
    .open = openFile,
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
    .access = accessFile,
    .setStatusFlags = setStatusFlags,
    .setAccessAcl = ::acl_set_fd,
};

}  // namespace

Ops& ops() {
  static Ops current = kReal;
  return current;
}

const Ops& realOps() { return kReal; }

}  // namespace links::sys
