// Import into an empty and into a full list, and the two files that must cost no more than
// reading them: the refused 32768-line file and the 8 MiB file without a CR.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/figures.h"
#include "links/captions.h"
#include "links/errors.h"
#include "links/import.h"

namespace bench {
namespace {

constexpr const char* FullListSource = "bookmarks-32767.htm";

std::string Bookmarks(int64_t lines) { return "bookmarks-" + std::to_string(lines) + ".htm"; }

void SetBytes(benchmark::State& state, const std::string& path) {
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
}

// into: the list the import starts from, copied afresh outside the timed region.
void ImportInto(benchmark::State& state, const links::MemoryLinkList& into,
                const std::string& key) {
  const std::string path = CorpusFile(Bookmarks(state.range(0)));
  links::LatestCaption caption;
  Stopwatch stopwatch;
  int entries = 0;
  for (auto _ : state) {
    links::MemoryLinkList list = into;
    try {
      stopwatch.Time(state, [&] { links::Import(path, list, caption); });
    } catch (const links::Failure& failure) {
      state.SkipWithError(failure.what());
      return;
    }
    entries = list.EntryCount();
  }
  benchmark::DoNotOptimize(caption.Text());
  SetBytes(state, path);
  state.counters["entries"] = entries;
  state.counters["added"] = entries - into.EntryCount();
  Record(key + std::to_string(state.range(0)), stopwatch.MeanSeconds());
}

void BM_ImportEmpty(benchmark::State& state) {
  ImportInto(state, links::MemoryLinkList(), "import/empty/");
}
BENCHMARK(BM_ImportEmpty)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The list holds the 26559 entries of the largest file: 4096 adds its 3287 entries at their
// places among them, 32767 finds every entry already there. (16384 would overflow the list.)
void BM_ImportFull(benchmark::State& state) {
  ImportInto(state, ImportedList(FullListSource), "import/full/");
}
BENCHMARK(BM_ImportFull)->Arg(4096)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond);

// The growth from the smallest file to the largest, both imported in every iteration so that
// the ratio does not depend on when each was measured.
void BM_ImportGrowth4096To32767(benchmark::State& state) {
  const std::string small = CorpusFile(Bookmarks(4096));
  const std::string large = CorpusFile(Bookmarks(32767));
  links::LatestCaption caption;
  Stopwatch stopwatch;
  PeerTimes smallTimes;
  for (auto _ : state) {
    {
      links::MemoryLinkList list;
      const auto start = std::chrono::steady_clock::now();
      links::Import(small, list, caption);
      smallTimes.Add(std::chrono::steady_clock::now() - start);
    }
    links::MemoryLinkList list;
    stopwatch.Time(state, [&] { links::Import(large, list, caption); });
  }
  state.counters["small_ms"] = smallTimes.MeanSeconds() * 1e3;
  state.counters["growth"] = stopwatch.MeanSeconds() / smallTimes.MeanSeconds();
  Record("import/growth:32767", stopwatch.MeanSeconds());
  Record("import/growth:4096", smallTimes.MeanSeconds());
}
BENCHMARK(BM_ImportGrowth4096To32767)->UseManualTime()->Unit(benchmark::kMillisecond);

// A file the import must get through at the speed of reading it; each iteration also runs
// `wc -l` on the same file, so that the ratio compares the two under the same load.
void ImportBesideWc(benchmark::State& state, const char* name, const std::string& key,
                    bool refused) {
  const std::string path = CorpusFile(name);
  const std::string wc = "exec wc -l " + ShellQuote(path);
  links::LatestCaption caption;
  Stopwatch stopwatch;
  PeerTimes wcTimes;
  for (auto _ : state) {
    links::MemoryLinkList list;
    bool threw = false;
    stopwatch.Time(state, [&] {
      try {
        links::Import(path, list, caption);
      } catch (const links::EIntOverflow&) {
        threw = true;
      }
    });
    if (threw != refused || (refused && list.EntryCount() != 0)) {
      state.SkipWithError(refused ? "the file was not refused whole" : "the import failed");
      return;
    }
    wcTimes.Add(RunShell(wc).wall);
  }
  SetBytes(state, path);
  state.counters["wc_ms"] = wcTimes.MeanSeconds() * 1e3;
  state.counters["vs_wc"] = stopwatch.MeanSeconds() / wcTimes.MeanSeconds();
  Record(key, stopwatch.MeanSeconds());
  Record(key + ":wc", wcTimes.MeanSeconds());
}

void BM_ImportRefused32768(benchmark::State& state) {
  ImportBesideWc(state, "bookmarks-32768.htm", "import/refused", true);
}
BENCHMARK(BM_ImportRefused32768)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportLfOnly8MiB(benchmark::State& state) {
  ImportBesideWc(state, "wide-lf.htm", "import/lf-only", false);
}
BENCHMARK(BM_ImportLfOnly8MiB)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
