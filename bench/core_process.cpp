// linkfang-collect as a whole process, each run set beside its peers on the same file in the
// same iteration: `wc -l`, which only reads it, and a grep | sort pipeline that finds about
// the same URLs. Also the peak memory of a run, to show that the import's buffers stay fixed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_support.h"
#include "bench/figures.h"

namespace linkfang::bench {
namespace {

std::string collectCommand(const std::string& path, const std::string& out) {
  return "exec " + ShellQuote(LINKFANG_COLLECT) + " " + ShellQuote(path) + " --urls " +
         ShellQuote(out);
}

std::string grepSortCommand(const std::string& path) {
  return "grep -oE '<(a href|A HREF)=\"(http|HTTP)://[^\"]*\"' " + ShellQuote(path) +
         " | sort -fu";
}

struct CollectCase {
  const char* file;
  const char* key;
  int exitCode;   // 1 where the file must be refused
  bool grepPeer;  // the pipeline only means something on bookmark-shaped files
};

void collectBesidePeers(benchmark::State& state, const CollectCase& c) {
  const std::string path = CorpusFile(c.file);
  const std::string collect = collectCommand(path, ScratchDir() + "/collected.txt");
  const std::string wc = "exec wc -l " + ShellQuote(path);
  const std::string grepSort = grepSortCommand(path);
  Stopwatch stopwatch;
  PeerTimes wcTimes, grepTimes;
  long maxRss = 0;
  for (auto _ : state) {
    const ProcessRun run = RunShell(collect);
    if (run.exitCode != c.exitCode) {
      state.SkipWithError("linkfang-collect gave an unexpected exit code");
      return;
    }
    stopwatch.add(state, run.wall);
    maxRss = std::max(maxRss, run.maxRssKiB);
    wcTimes.add(RunShell(wc).wall);
    if (c.grepPeer) grepTimes.add(RunShell(grepSort).wall);
  }
  const std::string key = std::string("collect/") + c.key;
  state.counters["maxrss_KiB"] = static_cast<double>(maxRss);
  state.counters["wc_ms"] = wcTimes.meanSeconds() * 1e3;
  state.counters["vs_wc"] = stopwatch.meanSeconds() / wcTimes.meanSeconds();
  Record(key, stopwatch.meanSeconds());
  Record(key + ":wc", wcTimes.meanSeconds());
  if (c.grepPeer) {
    state.counters["grep_sort_ms"] = grepTimes.meanSeconds() * 1e3;
    state.counters["vs_grep_sort"] = stopwatch.meanSeconds() / grepTimes.meanSeconds();
    Record(key + ":grep_sort", grepTimes.meanSeconds());
  }
}

constexpr CollectCase Cases[] = {
    {"bookmarks-4096.htm", "4096", 0, true},
    {"bookmarks-16384.htm", "16384", 0, true},
    {"bookmarks-32767.htm", "32767", 0, true},
    {"bookmarks-32768.htm", "32768", 1, false},
    {"wide-lf.htm", "wide-lf", 0, false},
};

void BM_CollectProcess(benchmark::State& state) { collectBesidePeers(state, Cases[state.range(0)]); }
BENCHMARK(BM_CollectProcess)
    ->ArgName("case")
    ->DenseRange(0, std::size(Cases) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Peak resident memory of linkfang-collect on a file of three lines and on the 8 MiB file:
// neither adds more than a handful of entries, so any difference is what reading costs.
std::string tinyFile() {
  const std::string path = ScratchDir() + "/tiny.htm";
  std::ofstream(path, std::ios::binary)
      << "<HTML>\r\n<DT><A HREF=\"http://tiny.example/\">Tiny</A>\r\n</HTML>\r\n";
  return path;
}

void BM_CollectPeakRss(benchmark::State& state) {
  const std::string out = ScratchDir() + "/rss.txt";
  const std::string tiny = collectCommand(tinyFile(), out);
  const std::string wide = collectCommand(CorpusFile("wide-lf.htm"), out);
  Stopwatch stopwatch;
  long tinyRss = 0, wideRss = 0;
  for (auto _ : state) {
    const ProcessRun small = RunShell(tiny);
    const ProcessRun large = RunShell(wide);
    if (small.exitCode != 0 || large.exitCode != 0) {
      state.SkipWithError("linkfang-collect failed");
      return;
    }
    stopwatch.add(state, large.wall);
    tinyRss = std::max(tinyRss, small.maxRssKiB);
    wideRss = std::max(wideRss, large.maxRssKiB);
  }
  state.counters["tiny_KiB"] = static_cast<double>(tinyRss);
  state.counters["wide_lf_KiB"] = static_cast<double>(wideRss);
  state.counters["growth_KiB"] = static_cast<double>(wideRss - tinyRss);
  Record("rss/tiny", static_cast<double>(tinyRss));
  Record("rss/wide-lf", static_cast<double>(wideRss));
}
BENCHMARK(BM_CollectPeakRss)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace linkfang::bench
