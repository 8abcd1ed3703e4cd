// The operating system calls that the file layer makes to read, create, write and replace
// files, behind one table so that tests can inject the faults a machine cannot be made to
// produce (a full disk, a failing close, a short write, a read error, a refused permission
// copy) or force a path it would not take (a file system without unnamed files). Production
// code never changes the table. Some calls stay outside it on purpose: the stat with which a
// failure's message tells a missing file from a missing folder, the unlink of the signal
// handler, which must not run through a table that a test may be swapping, the statfs that
// tells a link of the kernel's own in /proc from others, and the reading of
// the old file's ACL and the copying of its other extended attributes, which libacl and the
// xattr calls make and whose refusals never fail a save.
#pragma once

#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace links::sys {

struct Ops {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buf, size_t count);
  ssize_t (*pread)(int fd, void* buf, size_t count, off_t offset);
  ssize_t (*write)(int fd, const void* buf, size_t count);
  int (*fstat)(int fd, struct stat* st);
  int (*stat)(const char* path, struct stat* st);
  int (*lstat)(const char* path, struct stat* st);
  ssize_t (*readlink)(const char* path, char* buf, size_t size);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*linkat)(int fromDir, const char* from, int toDir, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*access)(const char* path, int mode);
  int (*setStatusFlags)(int fd, int flags);  // fcntl F_SETFL
  int (*setAccessAcl)(int fd, acl_t acl);    // libacl's acl_set_fd
};

// The table in force; the real system calls unless a test swapped some.
Ops& CurrentOps();
// The real system calls.
const Ops& RealOps();

// pread through the table in force. Inline, so that where the table is the real one and the
// caller's buffer has a size the compiler knows, the call is glibc's fortified pread, which
// stops the program rather than read past the buffer.
inline ssize_t Pread(int fd, void* buf, size_t count, off_t offset) {
  const auto call = CurrentOps().pread;
  if (call == RealOps().pread) return ::pread(fd, buf, count, offset);
  return call(fd, buf, count, offset);
}

}  // namespace links::sys
