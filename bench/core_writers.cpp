// Both writers on the entries of the largest accepted file, written into the scratch folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/figures.h"
#include "links/captions.h"
#include "links/link_page.h"
#include "links/url_list.h"

namespace bench {
namespace {

constexpr const char* Source = "bookmarks-32767.htm";

// Called after the loop, so the size read here is that of the last iteration's output. Multiplying
// it by the iteration count is right only because each iteration writes the same entries over the
// same path. The entry count comes from the caller, since a list may be empty by then.
void setOutputCounters(benchmark::State& state, const std::string& path, int entries) {
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["entries"] = entries;
}

void BM_WriteLinkPage(benchmark::State& state) {
  const links::MemoryLinkList& list = ImportedList(Source);
  const std::string out = ScratchDir() + "/page.htm";
  Stopwatch stopwatch;
  // The list and the date text are the same each time, so one imported list serves all the
  // iterations without a copy.
  for (auto _ : state) stopwatch.time(state, [&] { links::WriteLinkPage(list, out, "12/24/99"); });
  setOutputCounters(state, out, list.EntryCount());
  Record("write/page", stopwatch.meanSeconds());
}
BENCHMARK(BM_WriteLinkPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// The writer empties the list, so every iteration starts from a fresh copy made untimed.
void BM_WriteUrlList(benchmark::State& state) {
  const links::MemoryLinkList& full = ImportedList(Source);
  const std::string out = ScratchDir() + "/urls.txt";
  links::LatestCaption caption;
  Stopwatch stopwatch;
  for (auto _ : state) {
    links::MemoryLinkList list = full;
    stopwatch.time(state, [&] { links::WriteUrlList(list, out, caption); });
    // Leaving here skips the counters and the Record call, so a failed run leaves no figure
    // behind.
    if (list.EntryCount() != 0) {
      state.SkipWithError("the URL list writer left entries in the list");
      return;
    }
  }
  // The count is taken from full, because the written copy now holds no entries.
  setOutputCounters(state, out, full.EntryCount());
  Record("write/urls", stopwatch.meanSeconds());
}
BENCHMARK(BM_WriteUrlList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
