// The Edit menu on a full list of 32767 entries, in this process on the offscreen platform:
// Select Matching a keystroke at a time, beside the core's search for the same texts, and
// taking back and redoing a drop of the full file, beside its import through the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/select_matching_bar.h"
#include "bench/app_form.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "bench/filler_entries.h"
#include "links/captions.h"
#include "links/change_recorder.h"
#include "links/import.h"
#include "links/list_change.h"
#include "links/list_selection.h"

namespace bench {
namespace {

// The full file's entries, then entries of a bookmark's length up to the list's limit.
void FillToTheLimit(TForm1& form) {
  links::LinkList& list = form.LinkList();
  const links::MemoryLinkList& source = ImportedList(FullFile);
  for (int i = 0; i < source.EntryCount(); ++i) list.AddEntry(source.EntryAt(i));
  AddFillerEntries(list, links::MaxEntries);
  QCoreApplication::processEvents();
}

void Type(QWidget* field, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
}

struct Keystroke {
  Qt::Key key;
  QString text;
};

// A word typed and taken back: its first letter selects thousands of scattered entries, each
// further one fewer; then the commonest letter alone.
std::vector<Keystroke> Keystrokes() {
  std::vector<Keystroke> keys;
  for (const QChar c : QStringLiteral("river"))
    keys.push_back({static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a')), QString(c)});
  for (int i = 0; i < 5; ++i) keys.push_back({Qt::Key_Backspace, QString()});
  keys.push_back({Qt::Key_E, QStringLiteral("e")});
  keys.push_back({Qt::Key_Backspace, QString()});
  return keys;
}

// Each keystroke from the key event to the list painted with its new selection.
void BM_SelectMatchingKeystroke(benchmark::State& state) {
  auto form = ShownForm();
  FillToTheLimit(*form);
  form->SelectMatching();
  QCoreApplication::processEvents();
  auto* field = form->findChild<app::SelectMatchingBar*>()->matchText;
  const std::vector<Keystroke> keys = Keystrokes();
  Stopwatch stopwatch;
  PeerTimes core;
  double slowest = 0;
  std::size_t selectedMost = 0;
  for (auto _ : state) {
    for (const Keystroke& key : keys) {
      const auto start = std::chrono::steady_clock::now();
      Type(field, key.key, key.text);
      QCoreApplication::processEvents();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
      stopwatch.Add(state, took);
      const std::string text = field->text().toStdString();
      const auto coreStart = std::chrono::steady_clock::now();
      const std::vector<int> matching = links::MatchingEntries(form->LinkList(), text);
      core.Add(std::chrono::steady_clock::now() - coreStart);
      selectedMost = std::max(selectedMost, matching.size());
    }
  }
  state.counters["entries"] = form->LinkList().EntryCount();
  state.counters["most_selected"] = static_cast<double>(selectedMost);
  state.counters["slowest_ms"] = slowest * 1e3;
  Record("app/select-matching-key", stopwatch.MeanSeconds());
  Record("app/select-matching-key:slowest", slowest);
  Record("app/select-matching-key:core", core.MeanSeconds());
}
BENCHMARK(BM_SelectMatchingKeystroke)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The full file dropped on a full list's worth of other entries, taken back and made again.
void BM_UndoRedoDrop(benchmark::State& state) {
  const QUrl file = QUrl::fromLocalFile(QString::fromStdString(DroppableCorpusFile(FullFile)));
  Stopwatch undo;
  PeerTimes redo;
  for (auto _ : state) {
    auto form = ShownForm();
    form->ImportDroppedFiles({file});
    QCoreApplication::processEvents();
    undo.Time(state, [&] {
      form->Undo();
      QCoreApplication::processEvents();
    });
    const auto start = std::chrono::steady_clock::now();
    form->Redo();
    QCoreApplication::processEvents();
    redo.Add(std::chrono::steady_clock::now() - start);
  }
  state.counters["redo_ms"] = redo.MeanSeconds() * 1e3;
  Record("app/undo-drop", undo.MeanSeconds());
  Record("app/redo-drop", redo.MeanSeconds());
}
BENCHMARK(BM_UndoRedoDrop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The core import of the full file with its changes noted for Undo and the step taken, beside
// the same import without, alternating: what the undo history adds to every Import command.
// Into an empty list (the first import of a run) and into one whose other entries the import
// fills up to the limit, where the step must tell the added entries from those there before.
void ImportNotedForUndo(benchmark::State& state, int before, const std::string& key) {
  const std::string path = CorpusFile(FullFile);
  Stopwatch noted;
  PeerTimes plain;
  std::size_t positions = 0;
  for (auto _ : state) {
    {
      links::MemoryLinkList list;
      AddFillerEntries(list, before);
      links::LatestCaption caption;
      const auto start = std::chrono::steady_clock::now();
      links::Import(path, list, caption);
      plain.Add(std::chrono::steady_clock::now() - start);
    }
    links::MemoryLinkList list;
    AddFillerEntries(list, before);
    links::LatestCaption caption;
    noted.Time(state, [&] {
      links::ChangeRecorder recorder(list);
      links::Import(path, recorder, caption);
      const std::optional<links::ListChange> step = recorder.Take();
      positions = step ? step->remove.size() : 0;
    });
  }
  state.counters["positions"] = static_cast<double>(positions);
  Record(key, noted.MeanSeconds());
  Record(key + ":plain", plain.MeanSeconds());
}

void BM_ImportNotedForUndo(benchmark::State& state) {
  ImportNotedForUndo(state, 0, "app/undo-noted");
}
BENCHMARK(BM_ImportNotedForUndo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportNotedForUndoOntoOthers(benchmark::State& state) {
  ImportNotedForUndo(state, links::MaxEntries - ImportedList(FullFile).EntryCount(),
                     "app/undo-noted-onto");
}
BENCHMARK(BM_ImportNotedForUndoOntoOthers)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
