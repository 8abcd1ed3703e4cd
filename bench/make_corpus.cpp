// linkfang_bench_corpus DIR: writes the benchmark corpus into DIR and says what each file
// holds, for running the benchmarks on it with LINKFANG_CORPUS=DIR.
#include <cstdio>
#include <exception>

#include "bench/corpus.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: linkfang_bench_corpus DIR\n");
    return 2;
  }
  try {
    for (const auto& file : bench::WriteCorpus(argv[1]))
      std::printf(
          "%-20s %6ld lines %8ld bytes  anchors %5d  repeats %4d  broken titles %4d  "
          "other links %4d  255-byte lines %3d\n",
          file.name.c_str(), file.lines, file.bytes, file.anchors, file.repeats, file.brokenTitles,
          file.otherLinks, file.fullLines);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "linkfang_bench_corpus: %s\n", failure.what());
    return 1;
  }
  return 0;
}
