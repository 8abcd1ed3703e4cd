// Runs the benchmarks as Google Benchmark's own main does, then sets the figures against
// each other and against the targets.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/figures.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CorpusDir();  // generate it before the first timer starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintSummary();
  return 0;
}
