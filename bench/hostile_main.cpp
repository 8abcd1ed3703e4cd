// linkfang_bench_hostile [MAX_MIB]: each hostile shape (bench/hostile_inputs.h) at 1, 4, 16, 64
// and 256 MiB (up to MAX_MIB), read as linkfang-collect --html and --report read it, beside
// the plain import of the same file in the same run: wall time and peak memory of each, and the
// report's summary, which says where a report stopped. The target: at most 96 MiB of memory for
// --html and --report whatever the file, and time close to linear in it. It closes with the
// figures at the largest size as the README's table has them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/hostile_inputs.h"

namespace bench {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
constexpr double PeakTargetMiB = 96;
// Far above what a bounded run takes; a run past it counts as unbounded.
constexpr int TimeoutSeconds = 600;

struct Measured {
  double seconds = 0;
  double peakMiB = 0;
  int exitCode = 0;
};

double ReadPeakMiB(const std::string& path) {
  std::ifstream in(path);
  double kib = 0;
  in >> kib;
  return kib / 1024;
}

Measured Measure(const std::string& arguments, const std::string& output) {
  const std::string peak = ScratchDir() + "/peak";
  const ProcessRun run = RunShell("exec timeout " + std::to_string(TimeoutSeconds) + " " +
                                  ShellQuote(LINKFANG_PEAK_RSS) + " " + ShellQuote(peak) + " " +
                                  ShellQuote(LINKFANG_COLLECT) + " " + arguments + " >" +
                                  ShellQuote(output) + " 2>/dev/null");
  return {run.wall.count(), ReadPeakMiB(peak), run.exitCode};
}

// The report's first line, its summary, without the file's name and the "#".
std::string SummaryOf(const std::string& reportPath) {
  std::ifstream in(reportPath);
  std::string line;
  std::getline(in, line);
  const auto at = line.find("\t#\t");
  return at == std::string::npos ? line : line.substr(at + 3);
}

const char* const ReadWhole = "read to its end";

// What stopped the report, without where: ReadWhole where nothing did.
std::string StopOf(const std::string& summary) {
  const std::string stopped = "; report stopped: ";
  const auto at = summary.find(stopped);
  if (at == std::string::npos) return ReadWhole;
  std::string cause = summary.substr(at + stopped.size());
  cause = cause.substr(0, cause.rfind(" at byte "));
  while (!cause.empty() && (cause.back() == ',' || cause.back() == ' ')) cause.pop_back();
  return cause;
}

struct Row {
  const HostileShape* shape;
  std::uint64_t mib;
  Measured html, report, plain;
  std::string stop;
};

Row RunShape(const HostileShape& shape, std::uint64_t mib) {
  const std::string file = ScratchDir() + "/" + shape.name + ".htm";
  const std::string report = ScratchDir() + "/report.txt";
  WriteHostileFile(shape, mib * MiB, file);
  Row row{&shape, mib, {}, {}, {}, {}};
  row.plain =
      Measure(ShellQuote(file) + " --urls " + ShellQuote(ScratchDir() + "/plain.txt"), "/dev/null");
  row.html =
      Measure("--html " + ShellQuote(file) + " --urls " + ShellQuote(ScratchDir() + "/html.txt"),
              "/dev/null");
  row.report = Measure("--report " + ShellQuote(file), report);
  row.stop = StopOf(SummaryOf(report));
  std::printf(
      "%-24s %4llu MiB | --html %6.2f s %6.1f MiB rc %d | --report %6.2f s %6.1f MiB rc %d"
      " | import %5.2f s %5.1f MiB | %s\n",
      shape.name, static_cast<unsigned long long>(mib), row.html.seconds, row.html.peakMiB,
      row.html.exitCode, row.report.seconds, row.report.peakMiB, row.report.exitCode,
      row.plain.seconds, row.plain.peakMiB, row.stop.c_str());
  std::fflush(stdout);
  std::remove(file.c_str());
  std::remove(report.c_str());
  return row;
}

// Time and peak; "stopped" where a bound ended the run (the command failed, or for --report
// its summary says so).
std::string Cell(const Measured& m, bool stopped) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f s, %.1f MiB%s", m.seconds, m.peakMiB,
                stopped ? ", stopped" : "");
  return text;
}

// The rows at the largest size, as a Markdown table.
void PrintTable(const std::vector<Row>& rows, std::uint64_t mib) {
  std::printf(
      "\n| shape (%llu MiB) | `--html` | `--report` | plain import | what stopped the report |\n",
      static_cast<unsigned long long>(mib));
  std::printf("|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    if (row.mib != mib) continue;
    const bool reportStopped = row.stop != ReadWhole;
    std::printf("| %s | %s | %s | %s | %s |\n", row.shape->name,
                Cell(row.html, row.html.exitCode != 0).c_str(),
                Cell(row.report, reportStopped).c_str(),
                Cell(row.plain, row.plain.exitCode != 0).c_str(), row.stop.c_str());
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const std::uint64_t maxMiB = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
  std::printf(
      "hostile files: linkfang-collect --html FILE --urls OUT and --report FILE beside "
      "linkfang-collect FILE --urls OUT\n"
      "target: peak memory of --html and --report <= %.0f MiB at any size, time close to "
      "linear\n",
      bench::PeakTargetMiB);
  std::vector<bench::Row> rows;
  std::uint64_t largest = 1;
  for (const auto& shape : bench::HostileShapes()) {
    for (std::uint64_t mib = 1; mib <= maxMiB; mib *= 4) {
      rows.push_back(bench::RunShape(shape, mib));
      largest = mib;
    }
  }
  double peak = 0;
  for (const auto& row : rows) peak = std::max({peak, row.html.peakMiB, row.report.peakMiB});
  bench::PrintTable(rows, largest);
  std::printf("\nhighest peak of --html and --report at any size: %.1f MiB (at most %.0f): %s\n",
              peak, bench::PeakTargetMiB, peak <= bench::PeakTargetMiB ? "met" : "MISSED");
}
