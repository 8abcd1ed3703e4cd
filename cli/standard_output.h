// Writing to standard output as the programs of a pipeline do: when the reader has gone (the
// pipe is closed, as `| head` closes it), the program ends quietly, with the status of a
// broken pipe, as grep and sort end; every other failure stays a failure with its message.
#pragma once

#include <functional>

#include "links/byte_sink.h"
#include "links/errors.h"

namespace cli {

// Standard output's reader has gone. The program ends with EndAsBrokenPipe, not a message.
class ReaderGone : public links::EInOutError {
 public:
  ReaderGone();
};

// Calls write with a sink on standard output and commits what it wrote. Throws ReaderGone
// when a write finds the reader gone, whatever write made of that failure (the URL list's
// writer turns it into EWriteError); otherwise what write or the sink throw.
void WriteStandardOutput(const std::function<void(links::ByteSink&)>& write);

// Ends the program killed by SIGPIPE (status 141 in a shell), as the default action of SIGPIPE
// would have ended it at the failed write.
[[noreturn]] void EndAsBrokenPipe();

}  // namespace cli
