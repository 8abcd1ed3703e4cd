#include "cli/standard_output.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "links/descriptor_sink.h"
#include "links/errors.h"

namespace cli {
namespace {

// SIGPIPE is ignored for the rest of the run so that a closed pipe shows as a write error;
// here it is let through to end the program the way a pipeline expects.
[[noreturn]] void endAsBrokenPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

}  // namespace

void WriteStandardOutput(const std::function<void(links::ByteSink&)>& write) {
  links::DescriptorSink out(STDOUT_FILENO);
  try {
    write(out);
    out.Commit();
  } catch (const links::Failure&) {
    if (out.ReaderGone()) endAsBrokenPipe();
    throw;
  }
}

}  // namespace cli
