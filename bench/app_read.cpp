// The main window while it reads a page of 64 MiB as HTML, beside the same page read by the core
// import on this thread, which is how long the window used to stand still: the longest turn of
// the event loop from the command to the list holding the page's entries, the turn that starts
// the reading and the one that adds the entries included.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "bench/app_form.h"
#include "bench/bench_support.h"
#include "bench/figures.h"
#include "html/html_import.h"
#include "links/captions.h"
#include "links/stored_link_list.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// 64 MiB of paragraphs, each with one anchor among 20000 addresses: the list takes 20000
// entries and the parser reads every byte.
const std::string& LargePage() {
  static const std::string path = [] {
    const std::string name = ScratchDir() + "/large-page.html";
    std::ofstream out(name, std::ios::binary);
    std::string block;
    for (int n = 0; n < 20000; ++n)
      block += "<p><a href=\"http://site" + std::to_string(n) + ".example/page\">Page " +
               std::to_string(n) + " of the site</a> and some text about it</p>\n";
    out << "<html><body>\n";
    for (std::size_t written = 0; written < 64u << 20; written += block.size()) out << block;
    out << "</body></html>\n";
    return name;
  }();
  return path;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_TurnWhileReadingHtml(benchmark::State& state) {
  const std::string& path = LargePage();
  auto form = ShownForm();
  double slowest = 0;
  PeerTimes readings, coreTimes;
  int entries = 0;
  for (auto _ : state) {
    form->LinkList().DeleteEntries(0, form->LinkList().EntryCount());
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    form->ImportFileAsHtml(path);
    auto last = Clock::now();
    slowest = std::max(slowest, Seconds(last - start));
    while (form->ReadingPages()) {
      QCoreApplication::processEvents();
      const auto now = Clock::now();
      slowest = std::max(slowest, Seconds(now - last));
      last = now;
    }
    readings.Add(Clock::now() - start);
    state.SetIterationTime(Seconds(Clock::now() - start));
    entries = form->LinkList().EntryCount();

    links::MemoryLinkList list;
    links::LatestCaption caption;
    const auto coreStart = Clock::now();
    html::ImportHtml(path, list, caption);
    coreTimes.Add(Clock::now() - coreStart);
    benchmark::DoNotOptimize(caption.Text());
  }
  state.counters["entries"] = entries;
  state.counters["slowest_turn_ms"] = slowest * 1e3;
  state.counters["core_ms"] = coreTimes.MeanSeconds() * 1e3;
  Record("app/html-reading:slowest-turn", slowest);
  Record("app/html-reading", readings.MeanSeconds());
  Record("app/html-reading:core", coreTimes.MeanSeconds());
}
BENCHMARK(BM_TurnWhileReadingHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace bench
