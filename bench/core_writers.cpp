// The writers on the entries of the largest accepted file, written into the scratch folder;
// the bookmarks file beside the link page of the same full list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/figures.h"
#include "bench/filler_entries.h"
#include "html/browser_text.h"
#include "links/bookmarks_file.h"
#include "links/captions.h"
#include "links/entry.h"
#include "links/link_page.h"
#include "links/url_list.h"

namespace bench {
namespace {

constexpr const char* Source = "bookmarks-32767.htm";

void SetOutputCounters(benchmark::State& state, const std::string& path, int entries) {
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["entries"] = entries;
}

void BM_WriteLinkPage(benchmark::State& state) {
  const links::MemoryLinkList& list = ImportedList(Source);
  const std::string out = ScratchDir() + "/page.htm";
  Stopwatch stopwatch;
  for (auto _ : state) stopwatch.Time(state, [&] { links::WriteLinkPage(list, out, "12/24/99"); });
  SetOutputCounters(state, out, list.EntryCount());
  Record("write/page", stopwatch.MeanSeconds());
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
    stopwatch.Time(state, [&] { links::WriteUrlList(list, out, caption); });
    if (list.EntryCount() != 0) {
      state.SkipWithError("the URL list writer left entries in the list");
      return;
    }
  }
  SetOutputCounters(state, out, full.EntryCount());
  Record("write/urls", stopwatch.MeanSeconds());
}
BENCHMARK(BM_WriteUrlList)->UseManualTime()->Unit(benchmark::kMillisecond);

// The imported list filled up to the most entries a list holds.
links::MemoryLinkList FullList() {
  links::MemoryLinkList list = ImportedList(Source);
  AddFillerEntries(list, links::MaxEntries);
  return list;
}

// The same entries, every title markup that only the parser reads: a tag and a reference.
links::MemoryLinkList MarkupList(const links::MemoryLinkList& plain) {
  links::MemoryLinkList list;
  for (int i = 0; i < plain.EntryCount(); ++i)
    list.AddEntry(links::MakeEntry("<b>" + std::string(links::EntryTitle(plain, i)) + "</b> &amp;",
                                   links::EntryURL(plain, i)));
  return list;
}

// Each iteration saves both files, in turns of order, so that the two figures share the
// machine's state; the time is the bookmarks file's.
void PairedWithPage(benchmark::State& state, const links::MemoryLinkList& list,
                    const std::string& name) {
  const std::string page = ScratchDir() + "/pair-page.htm";
  const std::string bookmarks = ScratchDir() + "/pair-bookmarks.html";
  const html::BrowserText text;
  Stopwatch bookmarksTime;
  PeerTimes pageTime;
  bool pageFirst = true;
  for (auto _ : state) {
    const auto savePage = [&] {
      const auto start = std::chrono::steady_clock::now();
      links::WriteLinkPage(list, page, "12/24/99");
      pageTime.Add(std::chrono::steady_clock::now() - start);
    };
    if (pageFirst) savePage();
    bookmarksTime.Time(state, [&] { links::WriteBookmarks(list, text, 946684800, bookmarks); });
    if (!pageFirst) savePage();
    pageFirst = !pageFirst;
  }
  SetOutputCounters(state, bookmarks, list.EntryCount());
  Record(name, bookmarksTime.MeanSeconds());
  Record(name + ":page", pageTime.MeanSeconds());
}

void BM_WriteBookmarks(benchmark::State& state) {
  static const links::MemoryLinkList list = FullList();
  PairedWithPage(state, list, "write/bookmarks");
}
BENCHMARK(BM_WriteBookmarks)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteBookmarksMarkup(benchmark::State& state) {
  static const links::MemoryLinkList list = MarkupList(FullList());
  PairedWithPage(state, list, "write/bookmarks-markup");
}
BENCHMARK(BM_WriteBookmarksMarkup)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
