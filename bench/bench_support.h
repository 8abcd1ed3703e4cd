// What every benchmark binary shares: where the corpus lives, a scratch folder in memory,
// the list of an imported corpus file, and whole processes timed from spawn to exit.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "links/stored_link_list.h"

namespace bench {

// Folder of the generated corpus: $LINKFANG_CORPUS, or a folder in the build that the
// corpus generator (bench/corpus.h) fills when it lacks a file or holds an older corpus.
// Exits the program when the corpus cannot be had: no figure is better than a wrong one.
const std::string& CorpusDir();
std::string CorpusFile(std::string_view name);

// A folder for output files, on /dev/shm when it exists so that the disk stays out of the
// figures; removed at exit.
const std::string& ScratchDir();

// A bookmark file of three lines and one link in the scratch folder: the floor that the
// corpus files are set against.
std::string TinyFile();

// The named corpus file under a name that a drop takes (it holds "HTM"): a symbolic link in
// the scratch folder.
std::string DroppableCorpusFile(std::string_view name);

// The list that importing the named corpus file into an empty list gives, built once.
const links::MemoryLinkList& ImportedList(std::string_view corpusName);

// The mean of peer runs set beside the measured ones, for a ratio of the same run.
class PeerTimes {
 public:
  void Add(std::chrono::duration<double> elapsed) {
    m_total += elapsed.count();
    ++m_count;
  }
  double MeanSeconds() const { return m_count ? m_total / m_count : 0; }

 private:
  double m_total = 0;
  long m_count = 0;
};

// Times what one iteration measures, for benchmarks registered with UseManualTime(): the
// setup around it stays out, and the mean is at hand for the summary.
class Stopwatch {
 public:
  template <typename Work>
  void Time(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    Add(state, std::chrono::steady_clock::now() - start);
  }
  void Add(benchmark::State& state, std::chrono::duration<double> elapsed) {
    state.SetIterationTime(elapsed.count());
    m_times.Add(elapsed);
  }
  double MeanSeconds() const { return m_times.MeanSeconds(); }

 private:
  PeerTimes m_times;
};

struct ProcessRun {
  std::chrono::duration<double> wall{};
  int exitCode = -1;  // -1 when killed by a signal
};

// Runs command through /bin/sh -c with LC_ALL=C.UTF-8, stdout and stderr to /dev/null, and
// waits.
ProcessRun RunShell(const std::string& command);

// Runs the program at argv[0] with the arguments behind it directly, without a shell, in the
// same environment and with the same output as RunShell, and waits.
ProcessRun RunDirect(const std::vector<std::string>& argv);

// The argument quoted for /bin/sh.
std::string ShellQuote(std::string_view text);

// The peak resident memory in KiB of program run with args (quoted for /bin/sh) under the
// peak_rss program at peakRss (bench/peak_rss.cpp), whatever its exit status; -1 where no peak
// was reported, never the figure of an earlier run.
long PeakRssKiB(const char* peakRss, const std::string& program, const std::string& args);

// The middle of values (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace bench
