// The main window while the results of a check of 32767 entries come in, beside the same window
// doing the same without a check: the list scrolled a row and painted at every turn of the
// event loop, and the longest turn taken, run by run; once with the results window open as
// well, which takes the whole list afresh as results come. The checker here decides every
// address at once, faster than any network, so that the window takes the results in the largest
// batches it can be given.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/link_check/checker_factory.h"
#include "app/link_check/link_check.h"
#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "bench/app_form.h"
#include "bench/figures.h"
#include "bench/filler_entries.h"

namespace bench {
namespace {

// Results as a real check gives them: a redirect's chain, a final address and a line of text.
class InstantChecker : public app::AddressChecker {
 public:
  void CheckAll(const std::vector<std::string>& urls, const OnResult& onResult) override {
    for (std::size_t i = 0; i < urls.size() && !m_cancelled; ++i) {
      check::CheckResult result;
      result.state = i % 7 == 0 ? check::LinkState::Moved : check::LinkState::Ok;
      result.status = 200;
      result.chain = {urls[i]};
      if (result.state == check::LinkState::Moved) result.chain.push_back(urls[i] + "/");
      result.finalUrl = result.chain.back();
      result.elapsed = std::chrono::milliseconds(40);
      result.explanation = "200: the page is there";
      onResult(i, result);
    }
  }
  void Cancel() override { m_cancelled = true; }

 private:
  std::atomic<bool> m_cancelled = false;
};

constexpr std::chrono::milliseconds Afterwards(1200);

struct Frames {
  double slowest = 0;  // seconds
  int count = 0;
};

// Scrolls and paints the list, a turn of the event loop each time, while more() holds and for
// at least frames turns.
template <typename More>
Frames PaintFrames(TForm1& form, More more, int frames) {
  QListView* list = form.ListBox1;
  const int rows = form.LinkList().EntryCount();
  Frames seen;
  auto last = std::chrono::steady_clock::now();
  while (more() || seen.count < frames) {
    list->scrollTo(list->model()->index((seen.count * 37) % rows, 0),
                   QAbstractItemView::PositionAtTop);
    list->viewport()->repaint();
    QCoreApplication::processEvents();
    const auto now = std::chrono::steady_clock::now();
    seen.slowest = std::max(seen.slowest, std::chrono::duration<double>(now - last).count());
    last = now;
    ++seen.count;
  }
  return seen;
}

void BM_CheckResultsArrive(benchmark::State& state) {
  const bool resultsWindow = state.range(0) != 0;
  const app::CheckerFactory previous =
      app::SetCheckerFactory([] { return std::make_unique<InstantChecker>(); });
  double slowestWith = 0, slowestWithout = 0;
  int framesWith = 0;
  for (auto _ : state) {
    auto form = ShownForm();
    AddFillerEntries(form->LinkList(), links::MaxEntries);
    QCoreApplication::processEvents();
    // Without a check first, for as many turns as the check took last time (or a second's).
    const Frames without = PaintFrames(
        *form, [] { return false; }, std::max(framesWith, 60));
    if (resultsWindow) form->ShowCheckResults();
    const auto* check = form->findChild<app::LinkCheck*>();
    const auto start = std::chrono::steady_clock::now();
    form->CheckLinks();
    // On past the last result for as long as the results window waits to take them in.
    const Frames with = PaintFrames(
        *form,
        [check, start] {
          return check->Running() || std::chrono::steady_clock::now() - start < Afterwards;
        },
        10);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    framesWith = with.count;
    slowestWith = std::max(slowestWith, with.slowest);
    slowestWithout = std::max(slowestWithout, without.slowest);
  }
  app::SetCheckerFactory(previous);
  state.counters["frames"] = framesWith;
  state.counters["slowest_ms"] = slowestWith * 1e3;
  state.counters["slowest_without_ms"] = slowestWithout * 1e3;
  const std::string key = resultsWindow ? "app/check-frame-results-window" : "app/check-frame";
  Record(key + ":slowest", slowestWith);
  Record(key + ":slowest-without", slowestWithout);
}
BENCHMARK(BM_CheckResultsArrive)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace bench
