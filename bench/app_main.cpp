// Runs the desktop program's benchmarks inside a QApplication, then sets the figures against
// each other and against the targets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "bench/bench_support.h"
#include "bench/figures.h"

namespace {

using bench::Recorded;

// Prints nothing unless both figures were recorded and the peer is above zero, so a benchmark left
// out of the run drops its line. The figures are seconds, shown as milliseconds. A ratio equal to
// limit is still met; 0.12 s against 0.10 s is 1.2, MISSED at a limit of 1.15.
void PrintRatio(const char* what, const char* measured, const char* peer, double limit) {
  const auto m = Recorded(measured);
  const auto p = Recorded(peer);
  if (!m || !p || *p <= 0) return;
  const double ratio = *m / *p;
  std::printf("  %-40s %9.3f ms / %9.3f ms = %6.3f  (at most %g)  %s\n", what, *m * 1e3, *p * 1e3,
              ratio, limit, ratio > limit ? "MISSED" : "met");
}

// Reads back by key what the benchmarks recorded, so a key changed in a Record() call must change
// here too, or its line goes missing. A missed target shows only in the text, not in the exit
// code.
void PrintSummary() {
  std::printf("\nLinkfang desktop program, measured in this run:\n");
  PrintRatio("start-up shown+idle / bare QMainWindow", "app/startup", "app/startup:bare", 1.15);
  if (const auto plain = Recorded("app/startup-controls"),
      bare = Recorded("app/startup-controls:bare");
      plain && bare && *bare > 0)
    std::printf("  %-40s %9.3f ms / %9.3f ms = %6.3f  (no target: Qt's own share)\n",
                "the same controls, plain Qt / bare", *plain * 1e3, *bare * 1e3, *plain / *bare);
  PrintRatio("import 32767 via window / core import", "app/import", "app/import:core", 1.15);
  PrintRatio("import 32767 as HTML via window / core", "app/import-html", "app/import-html:core",
             1.2);
  // The verdict rests on the slowest turn alone, against 0.050 s; the core's time only gives the
  // ratio, yet without it the line is left out.
  if (const auto turn = Recorded("app/html-reading:slowest-turn"),
      core = Recorded("app/html-reading:core");
      turn && core && *core > 0)
    std::printf(
        "  %-40s %9.3f ms / %9.3f ms = %6.3f  (at most 50 ms; the window once stood "
        "still for the core's time)  %s\n",
        "slowest turn reading 64 MiB as HTML / core", *turn * 1e3, *core * 1e3, *turn / *core,
        *turn > 0.050 ? "MISSED" : "met");
  PrintRatio("64 MiB as HTML via window / core", "app/html-reading", "app/html-reading:core", 1.2);
  PrintRatio("Kill all selected / import via window", "app/kill-all", "app/import", 1.0);
  PrintRatio("drop 32767 recorded / import unrecorded", "app/import:recorded",
             "app/import:unrecorded", 1.05);
  if (const auto t = Recorded("app/report-window")) {
    const auto core = Recorded("app/report-window:core-build");
    std::printf("  %-40s %9.3f ms  (at most 300 ms; core report build %.3f ms)  %s\n",
                "report window: open, expand all", *t * 1e3, core ? *core * 1e3 : 0.0,
                *t > 0.3 ? "MISSED" : "met");
  }
  // Heap figures are printed as KiB just as recorded, without the factor of 1e3 that times get.
  const auto windowHeap = Recorded("app/report-window:heap");
  const auto rowBytes = Recorded("app/report-window:rows-bytes");
  if (windowHeap && rowBytes && *rowBytes > 0) {
    const double ratio = *windowHeap / *rowBytes;
    std::printf(
        "  %-40s %9.0f KiB / %9.0f KiB = %6.3f  (at most 2; the report itself %.0f KiB)  %s\n",
        "report window heap / rows' bytes", *windowHeap, *rowBytes, ratio,
        Recorded("app/report-window:report-heap").value_or(0), ratio > 2 ? "MISSED" : "met");
  }
  if (const auto t = Recorded("app/select-all-kill"))
    std::printf("  %-40s %9.3f ms\n", "select all + Kill", *t * 1e3);
  if (const auto t = Recorded("app/kill-every-other"))
    std::printf("  %-40s %9.3f ms\n", "Kill every other entry", *t * 1e3);
  // The mean is shown first, but the slowest keystroke decides the verdict. If that was not
  // recorded it prints as 0, while value_or(1) counts it as a full second, so the line says
  // MISSED.
  if (const auto t = Recorded("app/select-matching-key")) {
    std::printf(
        "  %-40s %9.3f ms, slowest %.3f ms  (at most 30 ms; the core's search %.3f ms)  %s\n",
        "Select Matching, a keystroke, 32767", *t * 1e3,
        Recorded("app/select-matching-key:slowest").value_or(0) * 1e3,
        Recorded("app/select-matching-key:core").value_or(0) * 1e3,
        Recorded("app/select-matching-key:slowest").value_or(1) > 0.030 ? "MISSED" : "met");
  }
  PrintRatio("undo of the 32767 drop / import via window", "app/undo-drop", "app/import", 1.5);
  PrintRatio("redo of the 32767 drop / import via window", "app/redo-drop", "app/import", 1.5);
  PrintRatio("import noted for undo / plain (core)", "app/undo-noted", "app/undo-noted:plain", 1.3);
  // The 6208 in the label is fixed text, 32767 less the 26559 entries of the drop named further
  // down; the benchmark works its number out from the imported list.
  PrintRatio("the same onto 6208 others / plain", "app/undo-noted-onto",
             "app/undo-noted-onto:plain", 1.1);
  for (const auto& [key, what] :
       {std::pair{"app/check-frame", "slowest frame, 32767 results / none"},
        std::pair{"app/check-frame-results-window", "the same, results window open / none"}}) {
    // The suffixes complete the keys that bench/app_check.cpp records, such as
    // app/check-frame:slowest. Only the frame during the check is held to the limit.
    const auto with = Recorded(std::string(key) + ":slowest");
    const auto without = Recorded(std::string(key) + ":slowest-without");
    if (with && without && *without > 0)
      std::printf("  %-40s %9.3f ms / %9.3f ms = %6.3f  (at most 50 ms)  %s\n", what, *with * 1e3,
                  *without * 1e3, *with / *without, *with > 0.050 ? "MISSED" : "met");
  }
  const auto dropped = Recorded("app/rss:dropped");
  const auto imported = Recorded("app/rss:imported");
  const auto bareAgain = Recorded("app/rss:bare-again");
  if (dropped && imported && bareAgain) {
    // Both amounts are differences between readings: with 104000 dropped, 100000 imported and
    // 90000 bare again, the step is 4000, the list 10000 and the ratio 0.4, which is met.
    const double step = *dropped - *imported;
    const double list = *imported - *bareAgain;
    std::printf(
        "  %-40s %9.0f KiB / %9.0f KiB = %6.3f  (at most 0.5: the list itself %.0f KiB)  %s\n",
        "undo step of a 26559 drop / list's memory", step, list, step / list, list,
        step / list > 0.5 ? "MISSED" : "met");
    std::printf("  %-40s %9.0f KiB / %9.0f KiB = %6.3f  (doubling: 2)\n",
                "program with the step / without", *dropped, *imported, *dropped / *imported);
  }
  const auto filled = Recorded("app/rss:filled");
  const auto bare = Recorded("app/rss:bare");
  if (filled && bare) {
    // Here a difference is held to the limit, not a ratio: 40 * 1024 = 40960 KiB above the bare
    // window.
    const double above = *filled - *bare;
    std::printf("  %-40s %9.0f KiB - %9.0f KiB = %+7.0f KiB  (at most %d KiB)  %s\n",
                "peak RSS 32767 entries - bare window", *filled, *bare, above, 40 * 1024,
                above > 40 * 1024 ? "MISSED" : "met");
  }
}

}  // namespace

// The order matters: the platform variable must be set before QApplication reads it, then
// QApplication and Initialize() take their own options out of argv, and anything left over ends
// the run with 1 before the corpus is generated. The summary comes last because it needs the
// recorded figures.
int main(int argc, char** argv) {
  // The probes inherit the platform; both sides of each comparison get the same one.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CorpusDir();  // generate it before the first timer starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
