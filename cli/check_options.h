// The options of --check, read into the checker's settings.
#pragma once

#include "check/check_settings.h"
#include "cli/usage_error.h"

namespace cli {

// --timeout SECONDS: a positive number, fractions allowed (0.5), at most a day. It bounds each
// request as a whole; the connection's own timeout is the smaller of it and the default 10 s.
// Throws UsageError.
void SetCheckTimeout(check::CheckSettings& settings, const char* seconds);
// --per-host N and --connections N: a whole number from 1 to 1000; option names the option.
// Throws UsageError.
void SetCheckLimit(int& limit, const char* option, const char* number);
// --resolve HOST:PORT:ADDRESS, or HOST:PORT: for a name with no address. Throws UsageError.
void AddCheckResolve(check::CheckSettings& settings, const char* entry);

}  // namespace cli
