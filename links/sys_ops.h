// The operating system calls that the file layer makes, behind one table so that tests can
// inject the faults a machine cannot be made to produce (a full disk, a failing close, a short
// write, a read error). Production code never changes the table.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace links::sys {

struct Ops {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buf, size_t count);
  ssize_t (*write)(int fd, const void* buf, size_t count);
  int (*fstat)(int fd, struct stat* st);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*access)(const char* path, int mode);
};

// The table in force; the real system calls unless a test swapped some.
Ops& ops();
// The real system calls.
const Ops& realOps();

}  // namespace links::sys
