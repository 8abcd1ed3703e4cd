// linkfang_bench_peak_rss OUT PROGRAM ARGS...: runs the program and writes its peak resident
// memory in KiB to OUT. Linux folds the memory of the process that execs into the child's
// peak, so the benchmark, which holds whole lists, cannot measure a child itself; this small
// process in between keeps that floor low (and the floor is reported with /bin/true).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: linkfang_bench_peak_rss OUT PROGRAM ARGS...\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 2;
  std::fprintf(out, "%ld\n", usage.ru_maxrss);
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
