// Handing a web address or a mail link to the desktop, which opens it with the program the
// user chose for it. Nothing is reported back of what the opener does with it: a target no
// program opens is silently dropped. Only a missing opener is told to the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// True for targets that begin with "http://", "https://" or "mailto:" (ASCII letters in any
// case). Only these are handed on: an address read from a file must not choose a local
// program or file to open.
bool IsLaunchableTarget(std::string_view target);

enum class Handoff {
  Handed,    // given to the opener (or to the test's), whatever it then does with it
  Refused,   // not a launchable target: nothing done
  NoOpener,  // launchable, but xdg-open is not on PATH
};

// Hands a launchable target to the opener and returns at once, without waiting for it.
Handoff LaunchDefaultApplication(const std::string& target);

// Starts xdg-open detached with target as its one argument, the bytes unchanged (no shell,
// no quoting, no percent-encoding). False when it could not be started.
bool StartUrlOpener(const std::string& target);

// The opener LaunchDefaultApplication uses, StartUrlOpener unless a test records the targets
// instead; an empty opener restores it. Returns the previous one.
using ShellOpener = std::function<void(const std::string&)>;
ShellOpener SetShellOpener(ShellOpener opener);

}  // namespace app
