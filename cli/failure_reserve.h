// Memory for the way out of a failed allocation. Near the address-space limit (`ulimit -v`)
// the C++ runtime may have found no room for its emergency store of exceptions at start-up,
// and then the std::bad_alloc that reports a failed allocation cannot itself be allocated:
// the throw ends in std::terminate instead of in "Speicher reicht nicht aus".
#pragma once

namespace cli {

// Sets memory aside that the first failed allocation gives back before std::bad_alloc is
// thrown, so that the exception and the message find room. False where not even the reserve
// can be had: the caller then reports exhausted memory at once, before any work.
bool ReserveMemoryForFailures();

}  // namespace cli
