// Writing to standard output as the programs of a pipeline do: when the reader has gone (the
// pipe is closed, as `| head` closes it), the program ends at once and quietly, with the
// status of a broken pipe, as grep and sort end; every other failure goes on as a failure.
#pragma once

#include <functional>

#include "links/byte_sink.h"

namespace cli {

// Calls write with a sink on standard output and commits what it wrote. Ends the program,
// killed by SIGPIPE (status 141 in a shell), when a write finds the reader gone; throws what
// write or the sink throw otherwise (EInOutError, and EWriteError from the URL list's writer).
void WriteStandardOutput(const std::function<void(links::ByteSink&)>& write);

}  // namespace cli
