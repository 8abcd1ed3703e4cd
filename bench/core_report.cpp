// The import report beside the import it reports on: the import of the 32767-line file with
// the recorder against the same import without it, and the whole report of that file (read,
// parse, match) against its import, with a bare libxml2 parse of the same bytes beside both.
// Each iteration runs every peer, so the ratios compare runs under the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bare_parse.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "links/import.h"
#include "report/build_report.h"

namespace bench {
namespace {

constexpr const char* ReportSource = "bookmarks-32767.htm";

using Clock = std::chrono::steady_clock;

template <typename Work>
std::chrono::duration<double> Timed(Work&& work) {
  const auto start = Clock::now();
  work();
  return Clock::now() - start;
}

void BM_ImportRecorded(benchmark::State& state) {
  const std::string path = CorpusFile(ReportSource);
  links::LatestCaption caption;
  Stopwatch stopwatch;
  PeerTimes plainTimes;
  std::size_t steps = 0;
  bool plainFirst = true;
  const auto plain = [&] {
    links::MemoryLinkList list;
    plainTimes.Add(Timed([&] { links::Import(path, list, caption); }));
  };
  for (auto _ : state) {
    // Each goes first every other time, so that neither gains from the order.
    if (plainFirst) plain();
    links::MemoryLinkList list;
    report::ImportRecord record(path);
    stopwatch.Time(state, [&] { links::Import(path, list, caption, &record); });
    steps = record.Steps().size();
    if (!plainFirst) plain();
    plainFirst = !plainFirst;
  }
  state.counters["plain_ms"] = plainTimes.MeanSeconds() * 1e3;
  state.counters["steps"] = static_cast<double>(steps);
  Record("report/import:recorded", stopwatch.MeanSeconds());
  Record("report/import", plainTimes.MeanSeconds());
}
BENCHMARK(BM_ImportRecorded)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReportBuild(benchmark::State& state) {
  const std::string path = CorpusFile(ReportSource);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  links::LatestCaption caption;
  Stopwatch stopwatch;
  PeerTimes importTimes, parseTimes;
  std::size_t rows = 0;
  for (auto _ : state) {
    links::MemoryLinkList list;
    report::ImportRecord record(path);
    importTimes.Add(Timed([&] { links::Import(path, list, caption, &record); }));
    parseTimes.Add(Timed([&] { ParseOnly(bytes); }));
    stopwatch.Time(state, [&] {
      const auto report = report::BuildFileReport(record);
      rows = report.rows.size();
      benchmark::DoNotOptimize(report.rows.data());
    });
  }
  state.counters["import_ms"] = importTimes.MeanSeconds() * 1e3;
  state.counters["parse_ms"] = parseTimes.MeanSeconds() * 1e3;
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  Record("report/build", stopwatch.MeanSeconds());
  Record("report/build:import", importTimes.MeanSeconds());
  Record("report/parse", parseTimes.MeanSeconds());
}
BENCHMARK(BM_ReportBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
