// The main window's own work on a full list, in this process on the offscreen platform:
// importing through the window beside the core import of the same file, and Kill.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <memory>
#include <string>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "bench/app_form.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "html/html_import.h"
#include "links/captions.h"
#include "links/import.h"

namespace bench {
namespace {

void clear(TForm1& form) {
  form.LinkList().DeleteEntries(0, form.LinkList().EntryCount());
  QCoreApplication::processEvents();
}

// Each line's caption goes through the window's sink and every entry into ListBox1; the core
// import of the same file into a plain list runs in the same iteration.
template <typename ThroughWindow, typename Core>
void ImportBesideCore(benchmark::State& state, const std::string& key, ThroughWindow window,
                      Core core) {
  const std::string path = CorpusFile(FullFile);
  std::unique_ptr<TForm1> form;
  Stopwatch stopwatch;
  PeerTimes coreTimes;
  for (auto _ : state) {
    form = ShownForm();
    stopwatch.Time(state, [&] { window(*form, path); });
    links::MemoryLinkList list;
    links::LatestCaption caption;
    const auto start = std::chrono::steady_clock::now();
    core(path, list, caption);
    coreTimes.Add(std::chrono::steady_clock::now() - start);
    benchmark::DoNotOptimize(caption.Text());
  }
  state.counters["entries"] = form->LinkList().EntryCount();
  state.counters["core_ms"] = coreTimes.MeanSeconds() * 1e3;
  state.counters["vs_core"] = stopwatch.MeanSeconds() / coreTimes.MeanSeconds();
  Record(key, stopwatch.MeanSeconds());
  Record(key + ":core", coreTimes.MeanSeconds());
}

void BM_ImportThroughWindow(benchmark::State& state) {
  ImportBesideCore(
      state, "app/import", [](TForm1& form, const std::string& path) { form.Import(path); },
      [](const std::string& path, links::LinkList& list, links::StatusCaption& caption) {
        links::Import(path, list, caption);
      });
}
BENCHMARK(BM_ImportThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same for the file read as HTML: through the window, its reading on a thread of its own
// and the list filled once it ends, and its import report's record, beside html::ImportHtml.
void BM_ImportHtmlThroughWindow(benchmark::State& state) {
  ImportBesideCore(
      state, "app/import-html",
      [](TForm1& form, const std::string& path) {
        form.ImportFileAsHtml(path);
        while (form.ReadingPages()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      },
      [](const std::string& path, links::LinkList& list, links::StatusCaption& caption) {
        html::ImportHtml(path, list, caption);
      });
}
BENCHMARK(BM_ImportHtmlThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Fills the list with the full file's entries, outside the timed region.
void Fill(TForm1& form) {
  clear(form);
  const links::MemoryLinkList& source = ImportedList(FullFile);
  for (int i = 0; i < source.EntryCount(); ++i) form.LinkList().AddEntry(source.EntryAt(i));
  QCoreApplication::processEvents();
}

enum class Selection { All, EveryOther, SelectAllCommand };

void Select(TForm1& form, Selection how) {
  QListView* list = form.ListBox1;
  QAbstractItemModel* model = list->model();
  if (how == Selection::All) {
    list->selectAll();
    return;
  }
  QItemSelection selection;
  for (int row = 0; row < model->rowCount(); row += 2)
    selection.select(model->index(row, 0), model->index(row, 0));
  list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void KillBench(benchmark::State& state, Selection how, const std::string& key) {
  auto form = ShownForm();
  Stopwatch stopwatch;
  int killed = 0;
  for (auto _ : state) {
    Fill(*form);
    const int before = form->LinkList().EntryCount();
    if (how == Selection::SelectAllCommand) {
      stopwatch.Time(state, [&] {
        form->ListBox1->selectAll();
        form->KillURLs();
      });
    } else {
      Select(*form, how);
      stopwatch.Time(state, [&] { form->KillURLs(); });
    }
    killed = before - form->LinkList().EntryCount();
  }
  state.counters["killed"] = killed;
  Record(key, stopwatch.MeanSeconds());
}

void BM_KillAllSelected(benchmark::State& state) {
  KillBench(state, Selection::All, "app/kill-all");
}
BENCHMARK(BM_KillAllSelected)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SelectAllAndKill(benchmark::State& state) {
  KillBench(state, Selection::SelectAllCommand, "app/select-all-kill");
}
BENCHMARK(BM_SelectAllAndKill)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every other entry selected: 13280 runs of one entry each.
void BM_KillEveryOther(benchmark::State& state) {
  KillBench(state, Selection::EveryOther, "app/kill-every-other");
}
BENCHMARK(BM_KillEveryOther)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
