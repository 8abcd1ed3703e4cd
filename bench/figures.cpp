/*
 * Keeps one number per name while the benchmarks run, then prints the numbers against each other
 * and against fixed limits. Record fills one map shared by the whole process, and PrintSummary
 * reads it back through Recorded, so the summary has to come after the runs. Times are stored in
 * seconds and scaled to milliseconds only for printing; peak memory is stored in KiB. A missed
 * limit changes the printed verdict and nothing else.
 */
#include "bench/figures.h"

#include <cstdio>
#include <map>

namespace bench {
namespace {

// Built on the first call, so it is ready whoever records first. It has no lock, so figures must
// be recorded from one thread at a time.
std::map<std::string, double>& Figures() {
  static std::map<std::string, double> all;
  return all;
}

// measured and peer must match the names given to Record letter for letter: a misspelt one makes
// the row vanish without a message.
struct Comparison {
  const char* what;
  const char* measured;
  const char* peer;
  double limit;  // the ratio measured / peer must not exceed it; 0: shown, with no target
  double aim;    // 0: no aim beyond the limit
};

// Rows print in this order. A growth limit is read against the growth in lines: 32767 / 4096 is
// about 8, so 8.5 leaves some 6% above linear growth.
constexpr Comparison Ratios[] = {
    {"collect 32767 --urls / floor, direct", "collect/direct", "collect/direct:floor", 3.5, 0},
    {"collect 32767 --urls / grep|sort, direct", "collect/direct", "collect/direct:grep_sort", 0.07,
     0},
    {"durable floor / floor, direct", "collect/direct:durable_floor", "collect/direct:floor", 0, 0},
    {"collect 32767 --urls / durable floor", "collect/direct", "collect/direct:durable_floor", 0,
     0},
    {"collect 32767 --urls / grep|sort", "collect/32767", "collect/32767:grep_sort", 0.25, 0.10},
    {"import growth 4096 -> 32767 lines", "import/growth:32767", "import/growth:4096", 8.5, 0},
    {"collect growth 4096 -> 32767 lines", "collect/32767", "collect/4096", 10, 0},
    {"import refusal 32768 / wc -l", "import/refused", "import/refused:wc", 3, 0},
    {"import LF-only 8 MiB / wc -l", "import/lf-only", "import/lf-only:wc", 3, 0},
    {"collect refusal 32768 / wc -l", "collect/32768", "collect/32768:wc", 3, 0},
    {"collect LF-only 8 MiB / wc -l", "collect/wide-lf", "collect/wide-lf:wc", 3, 0},
    {"import 32767 recorded / plain", "report/import:recorded", "report/import", 1.05, 0},
    {"report build 32767 / its import", "report/build", "report/build:import", 3, 0},
    {"bare libxml2 parse 32767 / import", "report/parse", "report/build:import", 3, 0},
    {"collect --report 32767 / collect", "collect/report", "collect/report:plain", 3, 0},
    {"collect --html 32767 / xmllint hrefs", "html/collect", "html/collect:xmllint", 0.6, 0},
    {"progress captions now / before --html", "caption/now", "caption/before", 1.02, 0},
    {"bookmarks save 32767 / link page save", "write/bookmarks", "write/bookmarks:page", 1.5, 0},
    {"same, every title markup / link page", "write/bookmarks-markup",
     "write/bookmarks-markup:page", 0, 0},
};

// The import's buffers are fixed, so the 8 MiB file may cost no more than noise over a tiny one.
constexpr double RssGrowthLimitKiB = 256;
// 10 MB, as GNU time's %M would show it.
constexpr double UrlsPeakRssLimitKiB = 10e6 / 1024;

// With limit 0.25 and aim 0.10, a ratio of 0.30 is "MISSED", 0.20 is "met, aim missed" and 0.08 is
// "met"; a ratio equal to the limit still meets it.
void PrintRatio(const Comparison& c) {
  const auto measured = Recorded(c.measured);
  const auto peer = Recorded(c.peer);
  if (!measured || !peer || *peer <= 0) return;
  const double ratio = *measured / *peer;
  if (c.limit <= 0) {
    std::printf("  %-38s %9.3f ms / %9.3f ms = %7.3f\n", c.what, *measured * 1e3, *peer * 1e3,
                ratio);
    return;
  }
  const char* verdict =
      ratio > c.limit ? "MISSED" : (c.aim > 0 && ratio > c.aim ? "met, aim missed" : "met");
  std::printf("  %-38s %9.3f ms / %9.3f ms = %7.3f  (at most %g", c.what, *measured * 1e3,
              *peer * 1e3, ratio, c.limit);
  if (c.aim > 0) std::printf(", aim %g", c.aim);
  std::printf(")  %s\n", verdict);
}

// Compares by difference, not ratio. Less memory than the tiny run gives a negative growth, which
// counts as met.
void PrintRssGrowth(const char* what, const char* name) {
  const auto tiny = Recorded("rss/tiny");
  const auto large = Recorded(name);
  if (!tiny || !large) return;
  const double growth = *large - *tiny;
  std::printf("  %-38s %9.0f KiB - %9.0f KiB = %+6.0f KiB  (at most %g KiB)  %s\n", what, *large,
              *tiny, growth, RssGrowthLimitKiB, growth > RssGrowthLimitKiB ? "MISSED" : "met");
}

}  // namespace

// A later value replaces an earlier one, so when the library repeats a benchmark to settle its
// iteration count, the last run's figure stays.
void Record(const std::string& name, double value) { Figures()[name] = value; }

// Uses find because operator[] would add a zero entry for a name that was only asked about.
std::optional<double> Recorded(const std::string& name) {
  const auto found = Figures().find(name);
  if (found == Figures().end()) return std::nullopt;
  return found->second;
}

void PrintSummary() {
  std::printf("\nLinkfang core, measured in this run:\n");
  for (const auto& c : Ratios) PrintRatio(c);
  PrintRssGrowth("collect peak RSS, LF-only 8 MiB - tiny", "rss/wide-lf");
  PrintRssGrowth("collect peak RSS, refused 32768 - tiny", "rss/refused");
  // The median of ratios can differ from the table's ratio of medians: runs of 2/1, 3/3 and 4/2
  // give 2 here but 3/2 = 1.5 there.
  if (const auto vs = Recorded("collect/direct:vs_floor"))
    std::printf("  %-38s median of the paired runs' ratios %.3f (floor), %.3f (grep|sort)\n",
                "collect 32767 --urls, direct", *vs,
                Recorded("collect/direct:vs_grep_sort").value_or(0));
  if (const auto plain = Recorded("rss/report:plain"))
    std::printf("  %-38s %9.0f KiB  (at most %g KiB)  %s\n", "collect peak RSS, 32767 --urls",
                *plain, UrlsPeakRssLimitKiB, *plain > UrlsPeakRssLimitKiB ? "MISSED" : "met");
  if (const auto report = Recorded("rss/report"), plain = Recorded("rss/report:plain");
      report && plain)
    std::printf("  %-38s %9.0f KiB / %9.0f KiB = %7.3f\n",
                "collect peak RSS, --report 32767 / plain", *report, *plain, *report / *plain);
  // The entry count in the second line is fixed text, so it must be edited by hand if the corpus
  // changes.
  if (const auto tiny = Recorded("html/rss:tiny"), wide = Recorded("html/rss:repeated"),
      bookmarks = Recorded("html/rss:32767");
      tiny && wide && bookmarks) {
    std::printf("  %-38s %9.0f KiB - %9.0f KiB = %+6.0f KiB  (at most %g KiB)  %s\n",
                "collect --html peak RSS, 8 MiB same - tiny", *wide, *tiny, *wide - *tiny,
                RssGrowthLimitKiB, *wide - *tiny > RssGrowthLimitKiB ? "MISSED" : "met");
    std::printf("  %-38s %9.0f KiB (its 26,814 entries included)\n",
                "collect --html peak RSS, 32767", *bookmarks);
  }
  // The 0.6 is repeated from the table as plain text; change both together.
  if (const auto vs = Recorded("html/collect:vs_xmllint"))
    std::printf("  %-38s median of the paired runs' ratios %.3f (at most 0.6)\n",
                "collect --html 32767 / xmllint", *vs);
  if (const auto floor = Recorded("rss/floor"))
    std::printf("  (a process that does nothing peaks at %.0f KiB when started the same way)\n",
                *floor);
}

}  // namespace bench
