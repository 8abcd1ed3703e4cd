// What a test needs to check its own process and to run a body in another: the descriptors
// it holds open, a child that cannot hang or return into the test runner, and a way for the
// child to give up root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace links::testing {

// The number of descriptors the process holds open.
inline int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Runs body in a child process that an alarm ends after ten seconds, and gives its exit
// status: body's result, 99 for an exception, -1 for a signal (the alarm or a crash), -2
// where no child could be made. The child leaves with _exit, so that nothing of the test
// runner's (its atexit handlers, a sanitizer's leak check) runs a second time.
inline int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -2;
  if (child == 0) {
    ::alarm(10);
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Turns a child that runs as root into nobody:nogroup without further groups, as a plain user
// runs; false where that is refused.
inline bool BecomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(NoGroup) == 0 && ::setuid(Nobody) == 0;
}

}  // namespace links::testing
