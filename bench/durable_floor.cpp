// linkfang_bench_durable_floor FILE OUT BYTES: what `linkfang-collect FILE --urls OUT` cannot do
// without, and nothing else. It reads the file twice, as the import opens it once to count its
// lines and once to scan them, counting every "<" with memchr as linkfang_bench_floor does.
// Then it saves BYTES bytes to OUT as a save that loses nothing must: into a new file beside
// OUT, flushed to disk, renamed over OUT, and the folder flushed. Written in C calls only, so
// that it starts as fast as the floor program; the difference between the two is the price of
// the second read and of the durable save.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/tag_count.h"

namespace {

bool WriteAll(int fd, std::size_t bytes) {
  // The output buffer of the project's own save.
  static char buffer[64 * 1024];
  std::memset(buffer, 'x', sizeof buffer);
  while (bytes > 0) {
    const std::size_t chunk = bytes < sizeof buffer ? bytes : sizeof buffer;
    if (::write(fd, buffer, chunk) != static_cast<ssize_t>(chunk)) return false;
    bytes -= chunk;
  }
  return true;
}

bool SaveDurably(const char* target, std::size_t bytes) {
  char temporary[4096];
  char folder[4096];
  if (std::snprintf(temporary, sizeof temporary, "%s.floor.tmp", target) >=
      static_cast<int>(sizeof temporary))
    return false;
  const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || ::rename(temporary, target) != 0) {
    ::unlink(temporary);
    return false;
  }
  const char* const slash = std::strrchr(target, '/');
  if (slash)
    std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(slash - target) + 1, target);
  else
    std::snprintf(folder, sizeof folder, ".");
  const int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = ::fsync(dir) == 0;
  ::close(dir);
  return synced;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: linkfang_bench_durable_floor FILE OUT BYTES\n");
    return 2;
  }
  const long first = bench::CountTags(argv[1]);
  const long second = bench::CountTags(argv[1]);
  if (first < 0 || second != first) return 1;
  if (!SaveDurably(argv[2], std::strtoul(argv[3], nullptr, 10))) return 1;
  std::printf("%ld\n", first);
  return 0;
}
