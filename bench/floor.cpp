// linkfang_bench_floor FILE: reads the file once and counts every "<" in it with memchr, then
// prints the count. Nothing can import a file faster than it can read it and look at each
// tag, so this is the floor the whole linkfang-collect process is set against.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: linkfang_bench_floor FILE\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  // The block size of the import's own line reader.
  static char block[32 * 1024];
  long tags = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) return 1;
    if (n == 0) break;
    const char* at = block;
    const char* const end = block + n;
    while (const void* found = std::memchr(at, '<', static_cast<std::size_t>(end - at))) {
      ++tags;
      at = static_cast<const char*>(found) + 1;
    }
  }
  ::close(fd);
  std::printf("%ld\n", tags);
  return 0;
}
