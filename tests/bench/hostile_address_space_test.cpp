// linkfang-collect --html and --report on each hostile shape (bench/hostile_inputs.h) of 16 MiB
// under address-space limits (`ulimit -v`) from where the parser's reserve fits up to where the
// page is read: every run ends as it does without a limit or with the message of memory running
// out or of the parse's budget, and none by a signal, which libxml2 once gave when an
// allocation of its own failed. The runs go in parallel, a few per processor.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/hostile_inputs.h"
#include "html/parser_memory.h"
#include "tests/links/temp_dir.h"

namespace bench {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
constexpr std::uint64_t FileSize = 16 * MiB;
// From a little below where the parser's reserve fits to well past the page's peak, in steps
// that fall at other places for each shape; a shape whose parse runs into its time budget
// (seconds a run, whatever the limit) gets fewer of them.
constexpr std::uint64_t FirstAbove = 0;
constexpr std::uint64_t LastAbove = html::ParserReserveBytes + 76 * MiB;
constexpr std::uint64_t Step = 4 * MiB;
constexpr std::uint64_t SlowStep = 12 * MiB;
constexpr double SlowSeconds = 1;

struct Job {
  std::vector<std::string> args;
  rlim_t limit = RLIM_INFINITY;
  std::string errPath;
};

struct Ended {
  int exitCode = -1;  // -1 where a signal ended it
  int signal = 0;
  std::string err;
  double seconds = 0;
};

pid_t Start(const Job& job) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const rlimit space{job.limit, job.limit};
  const int null = ::open("/dev/null", O_WRONLY);
  const int err = ::open(job.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (null < 0 || err < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
      ::setrlimit(RLIMIT_AS, &space) != 0)
    ::_exit(120);
  std::vector<char*> argv;
  for (const auto& arg : job.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(LINKFANG_COLLECT, argv.data());
  ::_exit(121);
}

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the jobs, a few at a time, and gives how each ended, in their order.
std::vector<Ended> RunAll(const std::vector<Job>& jobs) {
  using Clock = std::chrono::steady_clock;
  const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<Ended> ended(jobs.size());
  struct Running {
    std::size_t job;
    pid_t pid;
    Clock::time_point started;
  };
  std::vector<Running> running;
  const auto finishOne = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    const auto it = std::find_if(running.begin(), running.end(),
                                 [pid](const Running& r) { return r.pid == pid; });
    if (it == running.end()) return;
    Ended& e = ended[it->job];
    if (WIFEXITED(status)) e.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.err = Contents(jobs[it->job].errPath);
    e.seconds = std::chrono::duration<double>(Clock::now() - it->started).count();
    running.erase(it);
  };
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    while (running.size() >= parallel) finishOne();
    running.push_back({i, Start(jobs[i]), Clock::now()});
  }
  while (!running.empty()) finishOne();
  return ended;
}

std::vector<std::string> Command(const std::string& mode, const std::string& page,
                                 const std::string& out) {
  if (mode == "--html") return {LINKFANG_COLLECT, "--html", page, "--urls", out};
  return {LINKFANG_COLLECT, "--report", page};
}

// Where the program has loaded the module that holds the parser and reached its work.
bool ReachedWork(const Ended& ended) {
  return ended.signal == 0 && ended.exitCode != 127 &&
         ended.err.find("cannot load the HTML parser") == std::string::npos;
}

// The least limit under which mode gets to its work on a tiny page, to a MiB.
std::uint64_t FloorOf(const std::string& mode, const links::testing::TempDir& dir) {
  const std::string page = dir.File("tiny.htm");
  std::ofstream(page) << "<a href=\"http://x.example/\">x</a>\r\n";
  std::uint64_t low = 8 * MiB, high = 1024 * MiB;
  while (high - low > MiB) {
    const std::uint64_t mid = (low + high) / 2;
    const Job job{Command(mode, page, dir.File("floor.txt")), mid, dir.File("floor.err")};
    (ReachedWork(RunAll({job}).front()) ? high : low) = mid;
  }
  return high;
}

// As without a limit, or memory ran out, or the parse's budget stopped it.
bool EndedWell(const Ended& limited, const Ended& free) {
  if (limited.signal != 0) return false;
  if (limited.exitCode == free.exitCode && limited.err == free.err) return true;
  return limited.exitCode == 1 &&
         (limited.err.find("Speicher reicht nicht aus.") != std::string::npos ||
          limited.err.find("Seite nicht ganz gelesen: ") != std::string::npos);
}

std::string Told(const Ended& ended) {
  return (ended.signal ? "signal " + std::to_string(ended.signal)
                       : "exit " + std::to_string(ended.exitCode)) +
         ": " + ended.err;
}

TEST(HostileAddressSpaceTest, NoRunEndsByASignal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  links::testing::TempDir dir;
  const auto& shapes = HostileShapes();
  std::vector<Job> free;
  for (const std::string mode : {"--html", "--report"}) {
    for (const auto& shape : shapes) {
      const std::string page = dir.File(std::string(shape.name) + ".htm");
      if (mode == "--html") WriteHostileFile(shape, FileSize, page);
      free.push_back({Command(mode, page, dir.File("free.txt")), RLIM_INFINITY,
                      dir.File(std::to_string(free.size()) + ".free")});
    }
  }
  const std::vector<Ended> freeEnded = RunAll(free);
  const std::map<std::string, std::uint64_t> floors = {{"--html", FloorOf("--html", dir)},
                                                       {"--report", FloorOf("--report", dir)}};
  std::vector<Job> limited;
  std::vector<std::size_t> freeOf;
  for (std::size_t f = 0; f < free.size(); ++f) {
    ASSERT_EQ(freeEnded[f].signal, 0) << free[f].args[2];
    const std::uint64_t floor = floors.at(free[f].args[1]);
    const std::uint64_t step = freeEnded[f].seconds > SlowSeconds ? SlowStep : Step;
    const std::uint64_t offset = (f % shapes.size()) * Step / shapes.size();
    for (std::uint64_t above = FirstAbove + offset; above <= LastAbove; above += step) {
      Job job = free[f];
      job.args = Command(free[f].args[1], free[f].args[2],
                         dir.File(std::to_string(limited.size()) + ".txt"));
      job.limit = floor + above;
      job.errPath = dir.File(std::to_string(limited.size()) + ".err");
      limited.push_back(job);
      freeOf.push_back(f);
    }
  }
  const std::vector<Ended> limitedEnded = RunAll(limited);
  int asWithout = 0, short_ = 0, wrong = 0;
  for (std::size_t i = 0; i < limited.size(); ++i) {
    const Ended& e = limitedEnded[i];
    const Ended& f = freeEnded[freeOf[i]];
    if (!EndedWell(e, f)) {
      ++wrong;
      ADD_FAILURE() << limited[i].args[1] << " " << limited[i].args[2] << " under "
                    << limited[i].limit / 1024 << " KiB: " << Told(e) << " (without a limit "
                    << Told(f) << ")";
    } else if (e.exitCode == f.exitCode && e.err == f.err) {
      ++asWithout;
    } else {
      ++short_;
    }
  }
  // The limits must have reached both ends, or they missed the edge they are there for.
  EXPECT_GT(asWithout, 0);
  EXPECT_GT(short_, 0);
  std::cout << limited.size() << " runs: " << asWithout << " as without a limit, " << short_
            << " short of memory, " << wrong << " otherwise\n";
}

}  // namespace
}  // namespace bench
