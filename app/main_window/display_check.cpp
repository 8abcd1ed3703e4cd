/*
 * Decides from the environment and the command line whether a display is named. The environment
 * comes in as a function, so the check itself never touches the process's variables.
 */
#include "app/main_window/display_check.h"

#include <string_view>

namespace app {
namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0';
}

// Qt reads "--platform" as "-platform", and takes the value from the next argument.
bool NamesDisplay(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument == "-platform" || argument == "-display";
}

}  // namespace

const char* const NoDisplayText =
    "linkfang: Linkfang needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is "
    "set; to run it anyway, start it on a virtual display: xvfb-run -a linkfang (package "
    "xvfb)\n";

bool FindsDisplay(int argc, char** argv, const EnvironmentLookup& environment) {
  if (IsSet(environment, "QT_QPA_PLATFORM") || IsSet(environment, "DISPLAY") ||
      IsSet(environment, "WAYLAND_DISPLAY"))
    return true;
  // Stops one short of the end because the option needs a value after it: for "linkfang -platform"
  // argc is 2 and the loop never runs.
  for (int i = 1; i + 1 < argc; ++i) {
    if (NamesDisplay(argv[i])) return true;
  }
  return false;
}

}  // namespace app
