#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "links/descriptor_sink.h"

namespace cli {

ReaderGone::ReaderGone() : links::EInOutError(links::EInOutError::Other(EPIPE)) {}

void WriteStandardOutput(const std::function<void(links::ByteSink&)>& write) {
  links::DescriptorSink out(STDOUT_FILENO);
  try {
    write(out);
    out.Commit();
  } catch (const links::Failure&) {
    if (out.ReaderGone()) throw ReaderGone();
    throw;
  }
}

void EndAsBrokenPipe() {
  // The run ignored SIGPIPE so that the failed write came back; now it is let through.
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

}  // namespace cli
