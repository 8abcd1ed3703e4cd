// Which failure a libcurl code stands for, in the words of the state function.
#pragma once

#include <curl/curl.h>

#include "check/choose_state.h"

namespace check {

// Timeout (28), refused (7), reset (55, 56, and 52: closed before any answer), no-such-host (6,
// and 5: the proxy's name), TLS (35, 58, 59, 60, 64, 66, 77, 80, 83, 90, 91, 98), NotAsked for an
// address libcurl cannot ask (1, 3), Cancelled for a transfer ended by the check itself (42); any
// other code is an answer that is not HTTP (8 and the like). Never None.
TransferFailure FailureOf(CURLcode code);

}  // namespace check
