// The import report in the window, on the full corpus file: what recording costs a drop, and
// what opening the report window and unfolding every node costs in time and memory, each
// beside its peer in the same iteration.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QTreeView>
#include <QUrl>
#include <memory>
#include <string>

#include "app/main_window/Unit1.h"
#include "app/report_window/report_window.h"
#include "bench/app_form.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "links/import.h"
#include "report/import_log.h"

namespace bench {
namespace {

QUrl DroppableFullFile() {
  return QUrl::fromLocalFile(QString::fromStdString(DroppableCorpusFile(FullFile)));
}

double HeapKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1024;
}

// A drop records every file it imports; beside it runs the drop as it was before it recorded
// anything: the wait cursor around an import of the same path without a record. The two take
// turns at going first, so that neither gains from the state the other leaves.
void BM_DropRecorded(benchmark::State& state) {
  const QUrl dropped = DroppableFullFile();
  const std::string path = dropped.toLocalFile().toStdString();
  Stopwatch stopwatch;
  PeerTimes plain;
  bool recordedFirst = true;
  const auto runRecorded = [&] {
    auto form = ShownForm();
    stopwatch.Time(state, [&] { form->ImportDroppedFiles({dropped}); });
  };
  const auto runPlain = [&] {
    auto form = ShownForm();
    const auto start = std::chrono::steady_clock::now();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    form->Import(path);
    QApplication::restoreOverrideCursor();
    plain.Add(std::chrono::steady_clock::now() - start);
  };
  for (auto _ : state) {
    if (recordedFirst) {
      runRecorded();
      runPlain();
    } else {
      runPlain();
      runRecorded();
    }
    recordedFirst = !recordedFirst;
  }
  state.counters["plain_ms"] = plain.MeanSeconds() * 1e3;
  state.counters["vs_plain"] = stopwatch.MeanSeconds() / plain.MeanSeconds();
  Record("app/import:recorded", stopwatch.MeanSeconds());
  Record("app/import:unrecorded", plain.MeanSeconds());
}
BENCHMARK(BM_DropRecorded)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every file node and reason node of the window expanded, and the window drawn.
app::ReportWindow& OpenFully(TForm1& form) {
  form.ShowImportReport();
  auto& window = *form.findChild<app::ReportWindow*>();
  window.reportTree->expandAll();
  QCoreApplication::processEvents();
  return window;
}

// Opening includes building the file's report; the report built by the core alone, from a
// record of its own import, runs beside it.
void BM_ReportWindowOpenExpand(benchmark::State& state) {
  const QUrl dropped = DroppableFullFile();
  const std::string path = CorpusFile(FullFile);
  Stopwatch stopwatch;
  PeerTimes core;
  int rows = 0;
  for (auto _ : state) {
    auto form = ShownForm();
    form->ImportDroppedFiles({dropped});
    stopwatch.Time(state, [&] { OpenFully(*form); });

    report::ImportLog log;
    report::LoggedFile& file = log.BeginCommand(report::ImportCommand::Kind::Drop).AddFile(path);
    links::MemoryLinkList list;
    links::LatestCaption caption;
    links::Import(path, list, caption, &file.Record());
    const auto start = std::chrono::steady_clock::now();
    rows = static_cast<int>(file.Report().rows.size());
    core.Add(std::chrono::steady_clock::now() - start);
  }
  state.counters["rows"] = rows;
  state.counters["core_build_ms"] = core.MeanSeconds() * 1e3;
  Record("app/report-window", stopwatch.MeanSeconds());
  Record("app/report-window:core-build", core.MeanSeconds());
}
BENCHMARK(BM_ReportWindowOpenExpand)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap the window adds over the report it shows: the report is built first, then the
// window opened and unfolded. Set against the bytes of the rows' addresses and texts.
void BM_ReportWindowMemory(benchmark::State& state) {
  const QUrl dropped = DroppableFullFile();
  double windowKiB = 0, reportKiB = 0, rowsKiB = 0;
  for (auto _ : state) {
    auto form = ShownForm();
    form->ImportDroppedFiles({dropped});
    const report::LoggedFile& file = form->Imports().Command(0).File(0);
    const double beforeReport = HeapKiB();
    const report::FileReport& report = file.Report();
    const double beforeWindow = HeapKiB();
    OpenFully(*form);
    windowKiB = HeapKiB() - beforeWindow;
    reportKiB = beforeWindow - beforeReport;
    std::size_t bytes = 0;
    for (const report::ReportRow& row : report.rows) bytes += row.href.size() + row.text.size();
    rowsKiB = static_cast<double>(bytes) / 1024;
  }
  state.counters["window_KiB"] = windowKiB;
  state.counters["report_KiB"] = reportKiB;
  state.counters["rows_KiB"] = rowsKiB;
  Record("app/report-window:heap", windowKiB);
  Record("app/report-window:report-heap", reportKiB);
  Record("app/report-window:rows-bytes", rowsKiB);
}
BENCHMARK(BM_ReportWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
