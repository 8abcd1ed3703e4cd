// The work of the floor programs: a file read once in the line reader's block size, every "<"
// in it found with memchr. Plain C calls, so that a program made of it starts as fast as one can.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace bench {

// The number of "<" in the file at path, or -1 where it cannot be opened or read.
inline long CountTags(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  static char block[32 * 1024];
  long tags = 0;
  ssize_t n = 0;
  while ((n = ::read(fd, block, sizeof block)) > 0) {
    const char* at = block;
    const char* const end = block + n;
    while (const void* found = std::memchr(at, '<', static_cast<std::size_t>(end - at))) {
      ++tags;
      at = static_cast<const char*>(found) + 1;
    }
  }
  ::close(fd);
  return n < 0 ? -1 : tags;
}

}  // namespace bench
