// linkfang_bench_hostile [MAX_MIB]: the import report of each hostile shape
// (bench/hostile_inputs.h) at 1, 4, 16, 64 and 256 MiB (up to MAX_MIB), as linkfang-collect
// --report runs it, beside the plain import of the same file in the same run: wall time and peak
// memory of each, their ratio, and the report's summary, which says where a report stopped. The
// targets: at most 256 MiB of memory whatever the file, and time close to linear in it (at most 10
// s up to 16 MiB).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "bench/hostile_inputs.h"

namespace bench {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
// Far above what a bounded run takes; a run past it counts as unbounded.
constexpr int TimeoutSeconds = 600;

struct Measured {
  double seconds = 0;
  double peakMiB = 0;
  int exitCode = 0;
};

double readPeakMiB(const std::string& path) {
  std::ifstream in(path);
  double kib = 0;
  in >> kib;
  return kib / 1024;
}

Measured measure(const std::string& arguments, const std::string& output) {
  const std::string peak = ScratchDir() + "/peak";
  const ProcessRun run =
      RunShell("exec timeout " + std::to_string(TimeoutSeconds) + " " +
               ShellQuote(LINKFANG_PEAK_RSS) + " " + ShellQuote(peak) + " " +
               ShellQuote(LINKFANG_COLLECT) + " " + arguments + " >" + ShellQuote(output));
  return {run.wall.count(), readPeakMiB(peak), run.exitCode};
}

// The report's first line, its summary, without the file's name and the "#".
std::string summaryOf(const std::string& reportPath) {
  std::ifstream in(reportPath);
  std::string line;
  std::getline(in, line);
  const auto at = line.find("\t#\t");
  return at == std::string::npos ? line : line.substr(at + 3);
}

void runShape(const HostileShape& shape, std::uint64_t maxMiB) {
  for (std::uint64_t mib = 1; mib <= maxMiB; mib *= 4) {
    const std::string file = ScratchDir() + "/" + shape.name + ".htm";
    const std::string report = ScratchDir() + "/report.txt";
    WriteHostileFile(shape, mib * MiB, file);
    const Measured plain = measure(
        ShellQuote(file) + " --urls " + ShellQuote(ScratchDir() + "/plain.txt"), "/dev/null");
    const Measured full = measure("--report " + ShellQuote(file), report);
    std::printf(
        "%-24s %4llu MiB | report %8.2f s %8.1f MiB rc %d | import %6.2f s %6.1f MiB"
        " | time x%-7.1f | %s\n",
        shape.name, static_cast<unsigned long long>(mib), full.seconds, full.peakMiB, full.exitCode,
        plain.seconds, plain.peakMiB, full.seconds / plain.seconds,
        summaryOf(report).substr(0, 110).c_str());
    std::fflush(stdout);
    std::remove(file.c_str());
    std::remove(report.c_str());
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const std::uint64_t maxMiB = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
  std::printf(
      "hostile files: linkfang-collect --report FILE beside linkfang-collect FILE --urls OUT\n"
      "targets: peak memory <= 256 MiB at any size, time close to linear (<= 10 s to 16 MiB)\n");
  for (const auto& shape : bench::HostileShapes()) bench::runShape(shape, maxMiB);
}
