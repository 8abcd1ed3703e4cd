// Start-up to the main window shown and idle, and peak memory with the full list, each set
// beside a bare QMainWindow started the same way in the same iteration.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/app_form.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "links/link_list.h"

namespace bench {
namespace {

// The probe in MODE beside the bare window, both started directly, as a desktop starts a
// program, so that no shell's start-up dilutes the difference; each goes first every other
// time, so that neither gains from the order. Recorded as NAME and NAME:bare.
void StartupBesideBare(benchmark::State& state, const char* mode, const std::string& name) {
  const std::vector<std::string> measured = {LINKFANG_APP_PROBE, mode};
  const std::vector<std::string> bare = {LINKFANG_APP_PROBE, "bare"};
  Stopwatch stopwatch;
  PeerTimes bareTimes;
  bool bareFirst = false;
  for (auto _ : state) {
    const ProcessRun first = RunDirect(bareFirst ? bare : measured);
    const ProcessRun second = RunDirect(bareFirst ? measured : bare);
    const ProcessRun& run = bareFirst ? second : first;
    const ProcessRun& peer = bareFirst ? first : second;
    bareFirst = !bareFirst;
    if (run.exitCode != 0 || peer.exitCode != 0) {
      state.SkipWithError("a start-up probe failed");
      return;
    }
    stopwatch.Add(state, run.wall);
    bareTimes.Add(peer.wall);
  }
  state.counters["bare_ms"] = bareTimes.MeanSeconds() * 1e3;
  state.counters["vs_bare"] = stopwatch.MeanSeconds() / bareTimes.MeanSeconds();
  Record(name, stopwatch.MeanSeconds());
  Record(name + ":bare", bareTimes.MeanSeconds());
}

void BM_AppStartup(benchmark::State& state) { StartupBesideBare(state, "linkfang", "app/startup"); }
BENCHMARK(BM_AppStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The same controls as plain Qt widgets: how much of the start-up above is Qt's own.
void BM_AppStartupPlainControls(benchmark::State& state) {
  StartupBesideBare(state, "controls", "app/startup-controls");
}
BENCHMARK(BM_AppStartupPlainControls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

double PeakKiB(const std::string& arguments) {
  const std::string out = ScratchDir() + "/peak-rss";
  const std::string command = "exec " + ShellQuote(LINKFANG_PEAK_RSS) + " " + ShellQuote(out) +
                              " " + ShellQuote(LINKFANG_APP_PROBE) + " " + arguments;
  if (RunShell(command).exitCode != 0) return -1;
  double kib = -1;
  std::ifstream(out) >> kib;
  return kib;
}

// One run each: the peak of a process barely varies between runs.
void BM_AppPeakMemory(benchmark::State& state) {
  const std::string full = "filled " + ShellQuote(CorpusFile(FullFile));
  double filled = 0, bare = 0;
  for (auto _ : state) {
    filled = PeakKiB(full);
    bare = PeakKiB("bare");
  }
  if (filled < 0 || bare < 0) {
    state.SkipWithError("a memory probe failed");
    return;
  }
  state.counters["filled_KiB"] = filled;
  state.counters["bare_KiB"] = bare;
  state.counters["above_bare_KiB"] = filled - bare;
  Record("app/rss:filled", filled);
  Record("app/rss:bare", bare);
}
BENCHMARK(BM_AppPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The full file's 26,559 entries into a list that they fill to its 32767: dropped, an Import
// command that keeps its undo step, beside the same import beneath the commands, without one.
void BM_AppUndoStepMemory(benchmark::State& state) {
  const int before = links::MaxEntries - ImportedList(FullFile).EntryCount();
  const std::string arguments =
      ShellQuote(DroppableCorpusFile(FullFile)) + " " + std::to_string(before);
  double dropped = 0, imported = 0, bare = 0;
  for (auto _ : state) {
    dropped = PeakKiB("dropped " + arguments);
    imported = PeakKiB("imported " + arguments);
    bare = PeakKiB("bare");
  }
  if (dropped < 0 || imported < 0 || bare < 0) {
    state.SkipWithError("a memory probe failed");
    return;
  }
  state.counters["dropped_KiB"] = dropped;
  state.counters["imported_KiB"] = imported;
  Record("app/rss:dropped", dropped);
  Record("app/rss:imported", imported);
  Record("app/rss:bare-again", bare);
}
BENCHMARK(BM_AppUndoStepMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
