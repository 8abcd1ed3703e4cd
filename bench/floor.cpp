// linkfang_bench_floor FILE: reads the file once and counts every "<" in it with memchr, then
// prints the count. Nothing can import a file faster than it can read it and look at each
// tag, so this is the floor the whole linkfang-collect process is set against.
#include <cstdio>

#include "bench/tag_count.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: linkfang_bench_floor FILE\n");
    return 2;
  }
  const long tags = bench::CountTags(argv[1]);
  if (tags < 0) return 1;
  std::printf("%ld\n", tags);
  return 0;
}
