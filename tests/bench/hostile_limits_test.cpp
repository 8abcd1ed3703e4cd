// Each hostile shape of the benchmark (bench/hostile_inputs.h), at a size where the report once
// needed several times 256 MiB or minutes, run as linkfang-collect --report under an
// address-space limit of 256 MiB and a processor-time limit far above what a bounded run takes:
// a return to unbounded use fails here instead of on a user's machine. The figures themselves
// are the benchmark's (bench/run-hostile).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "bench/hostile_inputs.h"
#include "tests/links/case_name.h"
#include "tests/links/temp_dir.h"

namespace bench {

// Names the shape in a failure, not its bytes.
void PrintTo(const HostileShape& shape, std::ostream* out) { *out << shape.name; }

namespace {

constexpr std::uint64_t FileSize = 64 << 20;
constexpr rlim_t AddressSpace = 256 << 20;
constexpr rlim_t ProcessorSeconds = 60;

struct LimitedRun {
  int exitCode = -1;  // -1 where a signal ended it
  int signal = 0;
};

// linkfang-collect --report file, its report to reportPath, under the limits above.
LimitedRun RunLimited(const std::string& file, const std::string& reportPath) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit space{AddressSpace, AddressSpace};
    const rlimit cpu{ProcessorSeconds, ProcessorSeconds};
    const int out = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::setrlimit(RLIMIT_AS, &space) != 0 ||
        ::setrlimit(RLIMIT_CPU, &cpu) != 0)
      ::_exit(120);
    ::execl(LINKFANG_COLLECT, LINKFANG_COLLECT, "--report", file.c_str(), nullptr);
    ::_exit(121);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  LimitedRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

class HostileLimitsTest : public ::testing::TestWithParam<HostileShape> {};

TEST_P(HostileLimitsTest, ReportStaysWithinMemoryAndTime) {
  const HostileShape& shape = GetParam();
  links::testing::TempDir dir;
  const std::string file = dir.File("page.htm");
  const std::string report = dir.File("report.txt");
  WriteHostileFile(shape, FileSize, file);
  const LimitedRun run = RunLimited(file, report);
  ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal << " (SIGXCPU: over the time)";
  // The only import of these that fails is that of too many lines.
  const bool tooManyLines = std::string(shape.name) == "cr_bytes";
  EXPECT_EQ(run.exitCode, tooManyLines ? 1 : 0) << FirstLine(report);
  // A shape that reaches one of the report's bounds at this size says which in its summary.
  EXPECT_EQ(FirstLine(report).find("; report stopped: ") != std::string::npos, shape.stops)
      << FirstLine(report);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileLimitsTest, ::testing::ValuesIn(HostileShapes()),
                         links::testing::CaseName{});

}  // namespace
}  // namespace bench
