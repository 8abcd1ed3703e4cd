/*
 * Supplies the benchmarks with input files and with timed child processes. The corpus folder and
 * the scratch folder are each settled on first use and kept for the life of the process, and the
 * file helpers build their paths on them. Shell commands and direct program starts share one
 * spawn-and-wait routine. A failed set-up ends the whole run, while a child's own failure comes
 * back in its exit code.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "bench/corpus.h"
#include "links/captions.h"
#include "links/import.h"

extern char** environ;

namespace bench {
namespace fs = std::filesystem;
namespace {

// Leaves through std::exit, so a scratch folder already registered for removal is still deleted.
[[noreturn]] void GiveUp(const std::string& why) {
  std::fprintf(stderr, "linkfang bench: %s\n", why.c_str());
  std::exit(2);
}

void GenerateCorpus(const fs::path& dir) {
  std::fprintf(stderr, "linkfang bench: writing the corpus into %s\n", dir.c_str());
  try {
    WriteCorpus(dir);
  } catch (const std::exception& failure) {
    GiveUp(std::string("cannot write the corpus: ") + failure.what());
  }
}

}  // namespace

// An unset and an empty LINKFANG_CORPUS both select the default folder.
const std::string& CorpusDir() {
  static const std::string dir = [] {
    const char* given = std::getenv("LINKFANG_CORPUS");
    const fs::path path = given && *given ? given : LINKFANG_CORPUS_DEFAULT;
    if (!HasCorpus(path)) {
      // A folder the user named is only read; the default one is ours to fill.
      if (given && *given)
        GiveUp("LINKFANG_CORPUS=" + path.string() +
               " holds no corpus of this generator (linkfang_bench_corpus writes one)");
      GenerateCorpus(path);
    }
    return path.string();
  }();
  return dir;
}

std::string CorpusFile(std::string_view name) { return (fs::path(CorpusDir()) / name).string(); }

const std::string& ScratchDir() {
  static const std::string dir = [] {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "linkfang-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) GiveUp("cannot create a scratch folder under " + base.string());
    // atexit takes a plain function pointer, so the lambda cannot capture and needs a static.
    // Built before the handler is registered, it is destroyed only after the handler has run.
    static const std::string kept = pattern;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(kept, ignored);
    });
    return pattern;
  }();
  return dir;
}

std::string TinyFile() {
  const std::string path = ScratchDir() + "/tiny.htm";
  std::ofstream(path, std::ios::binary)
      << "<HTML>\r\n<DT><A HREF=\"http://tiny.example/\">Tiny</A>\r\n</HTML>\r\n";
  return path;
}

std::string DroppableCorpusFile(std::string_view name) {
  const std::string link = ScratchDir() + "/DROP-" + std::string(name) + ".HTM";
  std::error_code ignored;
  // create_symlink throws if the link exists, as it does on a second call with the same name.
  std::filesystem::remove(link, ignored);
  std::filesystem::create_symlink(CorpusFile(name), link);
  return link;
}

// Imports each corpus file once. Map nodes do not move, so references returned earlier survive
// later insertions.
const links::MemoryLinkList& ImportedList(std::string_view corpusName) {
  static std::map<std::string, links::MemoryLinkList, std::less<>> lists;
  auto found = lists.find(corpusName);
  if (found == lists.end()) {
    links::MemoryLinkList list;
    links::LatestCaption caption;
    links::Import(CorpusFile(corpusName), list, caption);
    found = lists.emplace(std::string(corpusName), std::move(list)).first;
  }
  return found->second;
}

// Closes the quotes around each single quote: it's becomes 'it'\''s', and empty text becomes ''.
std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

namespace {

ProcessRun SpawnAndWait(const char* path, std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // The child gets our environment with a fixed locale, so that grep and sort do the same
  // work on every machine.
  std::vector<std::string> env{"LC_ALL=C.UTF-8"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  // Pointers are taken only once env is complete, since growing the vector could move its strings.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) GiveUp(std::string("posix_spawn: ") + std::strerror(spawned));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) GiveUp(std::string("wait4: ") + std::strerror(errno));
  run.wall = std::chrono::steady_clock::now() - start;
  // A child ended by a signal yields -1, so a test for non-zero catches it too.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

ProcessRun RunShell(const std::string& command) {
  return SpawnAndWait("/bin/sh", {"/bin/sh", "-c", command});
}

ProcessRun RunDirect(const std::vector<std::string>& argv) {
  return SpawnAndWait(argv.at(0).c_str(), argv);
}

// args goes in unquoted so that it can carry several words; callers quote each one themselves.
long PeakRssKiB(const char* peakRss, const std::string& program, const std::string& args) {
  const std::string report = ScratchDir() + "/peak-rss.txt";
  std::error_code ignored;
  // Without this, a failed run could return the previous run's figure; a missing report leaves -1.
  fs::remove(report, ignored);
  RunShell("exec " + ShellQuote(peakRss) + " " + ShellQuote(report) + " " + ShellQuote(program) +
           " " + args);
  long kib = -1;
  std::ifstream(report) >> kib;
  return kib;
}

// Sorts its own copy. For {4, 1, 3, 2} mid is 2, giving (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace bench
