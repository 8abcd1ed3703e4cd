// The HTML import beside its yardsticks in the same run: linkfang-collect --html as a whole
// process beside xmllint listing the same file's hrefs (which parses it and does nothing else),
// paired run by run; its peak memory on files of the same structure and of other sizes; and
// the one step of the old import that the HTML import changed (the progress caption, which now
// takes 64-bit line numbers) beside the step as it was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/caption_before.h"
#include "bench/figures.h"
#include "links/captions.h"

namespace bench {
namespace {

void BM_HtmlCollectBesideXmllint(benchmark::State& state) {
  const std::string path = CorpusFile("bookmarks-32767.htm");
  const std::vector<std::string> collect = {LINKFANG_COLLECT, "--html", path, "--urls",
                                            ScratchDir() + "/html-urls.txt"};
  const std::string xmllint =
      "exec xmllint --html --xpath '//a/@href' " + ShellQuote(path) + " >/dev/null 2>&1";
  std::vector<double> collectTimes, xmllintTimes, ratios;
  Stopwatch stopwatch;
  for (auto _ : state) {
    const ProcessRun run = RunDirect(collect);
    if (run.exitCode != 0) {
      state.SkipWithError("linkfang-collect --html failed");
      return;
    }
    stopwatch.Add(state, run.wall);
    const ProcessRun peer = RunShell(xmllint);
    if (peer.exitCode != 0) {
      state.SkipWithError("xmllint failed (libxml2-utils installed?)");
      return;
    }
    collectTimes.push_back(run.wall.count());
    xmllintTimes.push_back(peer.wall.count());
    ratios.push_back(run.wall.count() / peer.wall.count());
  }
  state.counters["xmllint_ms"] = Median(xmllintTimes) * 1e3;
  state.counters["vs_xmllint"] = Median(ratios);
  Record("html/collect", Median(collectTimes));
  Record("html/collect:xmllint", Median(xmllintTimes));
  Record("html/collect:vs_xmllint", Median(ratios));
}
BENCHMARK(BM_HtmlCollectBesideXmllint)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

long PeakRssKiB(const std::string& input) {
  return bench::PeakRssKiB(
      LINKFANG_PEAK_RSS, LINKFANG_COLLECT,
      "--html " + ShellQuote(input) + " --urls " + ShellQuote(ScratchDir() + "/html-rss.txt"));
}

// 8 MiB of the same few anchors over and over: the structure of a page of two links, the size
// of a large one, and no more entries.
std::string RepeatedPage() {
  const std::string path = ScratchDir() + "/html-repeated.htm";
  std::string block;
  while (block.size() < (1 << 16))
    block +=
        "<p><a href=\"https://one.example/a\" title=t>One <b>link</b></a>\n"
        "<a href='/relative'>Two</a></p>\n";
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < (8u << 20); written += block.size()) out << block;
  return path;
}

// A tiny page, 8 MiB of the same structure over and over, and the 32767-line page, whose
// peak holds its 26,814 entries as well.
void BM_HtmlPeakRss(benchmark::State& state) {
  const std::string repeated = RepeatedPage();
  long tiny = 0, wide = 0, bookmarks = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    tiny = std::max(tiny, PeakRssKiB(TinyFile()));
    wide = std::max(wide, PeakRssKiB(repeated));
    bookmarks = std::max(bookmarks, PeakRssKiB(CorpusFile("bookmarks-32767.htm")));
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (tiny <= 0 || wide <= 0 || bookmarks <= 0) {
    state.SkipWithError("no peak memory reported");
    return;
  }
  state.counters["tiny_KiB"] = static_cast<double>(tiny);
  state.counters["repeated_KiB"] = static_cast<double>(wide);
  state.counters["bookmarks_KiB"] = static_cast<double>(bookmarks);
  Record("html/rss:tiny", static_cast<double>(tiny));
  Record("html/rss:repeated", static_cast<double>(wide));
  Record("html/rss:32767", static_cast<double>(bookmarks));
}
BENCHMARK(BM_HtmlPeakRss)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The captions of a 32767-line import, the seconds they take.
template <typename Caption>
double CaptionsOfAFile() {
  Caption caption;
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int line = 1; line <= 32767; ++line) {
    const auto text = caption.Format(line, 32767, line / 2);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  benchmark::DoNotOptimize(bytes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProgressCaptionsBesideBefore(benchmark::State& state) {
  std::vector<double> now, before;
  // In turns, each first every other time, so that neither always finds the cache warm.
  for (auto _ : state) {
    const bool beforeFirst = now.size() % 2 == 1;
    if (beforeFirst) before.push_back(CaptionsOfAFile<ProgressCaptionBefore>());
    now.push_back(CaptionsOfAFile<links::ProgressCaption>());
    if (!beforeFirst) before.push_back(CaptionsOfAFile<ProgressCaptionBefore>());
    state.SetIterationTime(now.back());
  }
  state.counters["before_us"] = Median(before) * 1e6;
  Record("caption/now", Median(now));
  Record("caption/before", Median(before));
}
BENCHMARK(BM_ProgressCaptionsBesideBefore)
    ->Iterations(201)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
