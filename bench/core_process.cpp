// linkfang-collect as a whole process, each run set beside its peers on the same file in the
// same iteration: `wc -l`, which only reads it, and a grep | sort pipeline that finds about
// the same URLs. Also the peak memory of a run, to show that the import's buffers stay fixed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/figures.h"

namespace bench {
namespace {

std::string CollectCommand(const std::string& path, const std::string& out) {
  return "exec " + ShellQuote(LINKFANG_COLLECT) + " " + ShellQuote(path) + " --urls " +
         ShellQuote(out);
}

std::string GrepSortCommand(const std::string& path) {
  return "grep -oE '<(a href|A HREF)=\"(http|HTTP)://[^\"]*\"' " + ShellQuote(path) + " | sort -fu";
}

struct CollectCase {
  const char* file;
  const char* key;
  int exitCode;   // 1 where the file must be refused
  bool grepPeer;  // the pipeline only means something on bookmark-shaped files
};

void CollectBesidePeers(benchmark::State& state, const CollectCase& c) {
  const std::string path = CorpusFile(c.file);
  const std::string collect = CollectCommand(path, ScratchDir() + "/collected.txt");
  const std::string wc = "exec wc -l " + ShellQuote(path);
  const std::string grepSort = GrepSortCommand(path);
  Stopwatch stopwatch;
  PeerTimes wcTimes, grepTimes;
  for (auto _ : state) {
    const ProcessRun run = RunShell(collect);
    if (run.exitCode != c.exitCode) {
      state.SkipWithError("linkfang-collect gave an unexpected exit code");
      return;
    }
    stopwatch.Add(state, run.wall);
    wcTimes.Add(RunShell(wc).wall);
    if (c.grepPeer) grepTimes.Add(RunShell(grepSort).wall);
  }
  const std::string key = std::string("collect/") + c.key;
  state.counters["wc_ms"] = wcTimes.MeanSeconds() * 1e3;
  state.counters["vs_wc"] = stopwatch.MeanSeconds() / wcTimes.MeanSeconds();
  Record(key, stopwatch.MeanSeconds());
  Record(key + ":wc", wcTimes.MeanSeconds());
  if (c.grepPeer) {
    state.counters["grep_sort_ms"] = grepTimes.MeanSeconds() * 1e3;
    state.counters["vs_grep_sort"] = stopwatch.MeanSeconds() / grepTimes.MeanSeconds();
    Record(key + ":grep_sort", grepTimes.MeanSeconds());
  }
}

constexpr CollectCase Cases[] = {
    {"bookmarks-4096.htm", "4096", 0, true},   {"bookmarks-16384.htm", "16384", 0, true},
    {"bookmarks-32767.htm", "32767", 0, true}, {"bookmarks-32768.htm", "32768", 1, false},
    {"wide-lf.htm", "wide-lf", 0, false},
};

void BM_CollectProcess(benchmark::State& state) {
  CollectBesidePeers(state, Cases[state.range(0)]);
}
BENCHMARK(BM_CollectProcess)
    ->ArgName("case")
    ->DenseRange(0, std::size(Cases) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// linkfang-collect on the largest file, started directly as the floor programs are, each run
// paired with one of the floor, one of the durable floor (the floor with the second read and
// the durable save of a file as long as the URL list, which no import of the file can do
// without) and one of the grep | sort pipeline: the figures are the medians, so that a run
// disturbed by the machine moves them little.
void BM_CollectBesideFloor(benchmark::State& state) {
  const std::string path = CorpusFile("bookmarks-32767.htm");
  const std::string urls = ScratchDir() + "/floor-urls.txt";
  const std::vector<std::string> collect = {LINKFANG_COLLECT, path, "--urls", urls};
  const std::vector<std::string> floor = {LINKFANG_FLOOR, path};
  const std::string grepSort = GrepSortCommand(path);
  std::vector<std::string> durableFloor;
  std::vector<double> collectTimes, floorTimes, durableTimes, grepTimes, vsFloor, vsGrep;
  Stopwatch stopwatch;
  for (auto _ : state) {
    const ProcessRun run = RunDirect(collect);
    if (run.exitCode != 0) {
      state.SkipWithError("linkfang-collect failed");
      return;
    }
    stopwatch.Add(state, run.wall);
    if (durableFloor.empty())
      durableFloor = {LINKFANG_DURABLE_FLOOR, path, ScratchDir() + "/durable-floor.txt",
                      std::to_string(std::filesystem::file_size(urls))};
    const double floorTime = RunDirect(floor).wall.count();
    const ProcessRun durable = RunDirect(durableFloor);
    if (durable.exitCode != 0) {
      state.SkipWithError("the durable floor program failed");
      return;
    }
    const double grepTime = RunShell(grepSort).wall.count();
    collectTimes.push_back(run.wall.count());
    floorTimes.push_back(floorTime);
    durableTimes.push_back(durable.wall.count());
    grepTimes.push_back(grepTime);
    vsFloor.push_back(run.wall.count() / floorTime);
    vsGrep.push_back(run.wall.count() / grepTime);
  }
  state.counters["floor_ms"] = Median(floorTimes) * 1e3;
  state.counters["durable_floor_ms"] = Median(durableTimes) * 1e3;
  state.counters["grep_sort_ms"] = Median(grepTimes) * 1e3;
  state.counters["vs_floor"] = Median(vsFloor);
  state.counters["vs_grep_sort"] = Median(vsGrep);
  Record("collect/direct", Median(collectTimes));
  Record("collect/direct:floor", Median(floorTimes));
  Record("collect/direct:durable_floor", Median(durableTimes));
  Record("collect/direct:grep_sort", Median(grepTimes));
  Record("collect/direct:vs_floor", Median(vsFloor));
  Record("collect/direct:vs_grep_sort", Median(vsGrep));
}
BENCHMARK(BM_CollectBesideFloor)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of linkfang-collect on a file of three lines, on the 8 MiB file and on
// the refused one: none of them adds more than a handful of entries, so any difference is
// what reading the file costs. The floor is the peak of /bin/true run the same way.
long PeakRssKiB(const std::string& program, const std::string& args) {
  return bench::PeakRssKiB(LINKFANG_PEAK_RSS, program, args);
}

long CollectPeakRssKiB(const std::string& input) {
  return PeakRssKiB(LINKFANG_COLLECT,
                    ShellQuote(input) + " --urls " + ShellQuote(ScratchDir() + "/rss.txt"));
}

void BM_CollectPeakRss(benchmark::State& state) {
  const std::string tiny = TinyFile();
  long floor = 0, tinyRss = 0, wideRss = 0, refusedRss = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    floor = std::max(floor, PeakRssKiB("/bin/true", ""));
    tinyRss = std::max(tinyRss, CollectPeakRssKiB(tiny));
    wideRss = std::max(wideRss, CollectPeakRssKiB(CorpusFile("wide-lf.htm")));
    refusedRss = std::max(refusedRss, CollectPeakRssKiB(CorpusFile("bookmarks-32768.htm")));
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (floor <= 0 || tinyRss <= 0 || wideRss <= 0 || refusedRss <= 0) {
    state.SkipWithError("no peak memory reported");
    return;
  }
  state.counters["floor_KiB"] = static_cast<double>(floor);
  state.counters["tiny_KiB"] = static_cast<double>(tinyRss);
  state.counters["wide_lf_KiB"] = static_cast<double>(wideRss);
  state.counters["refused_KiB"] = static_cast<double>(refusedRss);
  Record("rss/floor", static_cast<double>(floor));
  Record("rss/tiny", static_cast<double>(tinyRss));
  Record("rss/wide-lf", static_cast<double>(wideRss));
  Record("rss/refused", static_cast<double>(refusedRss));
}
BENCHMARK(BM_CollectPeakRss)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// linkfang-collect with --report on the 32767-line file, its report thrown away, beside the
// same run without it: time and peak memory.
void BM_CollectReport(benchmark::State& state) {
  const std::string input = ShellQuote(CorpusFile("bookmarks-32767.htm"));
  const std::string urls = " --urls " + ShellQuote(ScratchDir() + "/report-urls.txt");
  const std::string collect = "exec " + ShellQuote(LINKFANG_COLLECT) + " ";
  Stopwatch stopwatch;
  PeerTimes plainTimes;
  for (auto _ : state) {
    plainTimes.Add(RunShell(collect + input + urls).wall);
    const auto run = RunShell(collect + "--report " + input + urls);
    if (run.exitCode != 0) {
      state.SkipWithError("linkfang-collect --report failed");
      return;
    }
    stopwatch.Add(state, run.wall);
  }
  const long reportRss = PeakRssKiB(LINKFANG_COLLECT, "--report " + input + urls);
  const long plainRss = PeakRssKiB(LINKFANG_COLLECT, input + urls);
  if (reportRss <= 0 || plainRss <= 0) {
    state.SkipWithError("no peak memory reported");
    return;
  }
  state.counters["plain_ms"] = plainTimes.MeanSeconds() * 1e3;
  state.counters["report_KiB"] = static_cast<double>(reportRss);
  state.counters["plain_KiB"] = static_cast<double>(plainRss);
  Record("collect/report", stopwatch.MeanSeconds());
  Record("collect/report:plain", plainTimes.MeanSeconds());
  Record("rss/report", static_cast<double>(reportRss));
  Record("rss/report:plain", static_cast<double>(plainRss));
}
BENCHMARK(BM_CollectReport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
