// Whether Qt will find a display to open the window on. Without one, Qt aborts with a message
// about reinstalling the application; the program says what is missing instead, before Qt
// is asked for a platform.
#pragma once

#include <functional>

namespace app {

// Looks up an environment variable, as std::getenv does.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// True when a platform is chosen or a display is named: a non-empty QT_QPA_PLATFORM, DISPLAY
// or WAYLAND_DISPLAY, or Qt's own "-platform NAME" or X11's "-display NAME" on the command
// line (also spelled with two dashes, as Qt accepts them).
bool FindsDisplay(int argc, char** argv, const EnvironmentLookup& environment);

// The one line linkfang prints to standard error when FindsDisplay is false.
extern const char* const NoDisplayText;

}  // namespace app
