#include "app/main_window/shell_launch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <utility>

extern char** environ;

namespace app {
namespace {

ShellOpener& CurrentShellOpener() {
  static ShellOpener opener;
  return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

QString OpenerPath() { return QStandardPaths::findExecutable(QStringLiteral("xdg-open")); }

}  // namespace

bool IsLaunchableTarget(std::string_view target) {
  return StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://") ||
         StartsWithNoCase(target, "mailto:");
}

ShellOpener SetShellOpener(ShellOpener opener) {
  return std::exchange(CurrentShellOpener(), std::move(opener));
}

Handoff LaunchDefaultApplication(const std::string& target) {
  if (!IsLaunchableTarget(target)) return Handoff::Refused;
  if (CurrentShellOpener()) {
    CurrentShellOpener()(target);
    return Handoff::Handed;
  }
  if (OpenerPath().isEmpty()) return Handoff::NoOpener;
  // An opener that could not be started (no process left) stays as silent as one that found
  // no program for the target.
  StartUrlOpener(target);
  return Handoff::Handed;
}

// QDesktopServices and QProcess take the target as a QString, which cannot carry bytes that
// are not UTF-8 and which QUrl would percent-encode; the opener gets the bytes as they are.
bool StartUrlOpener(const std::string& target) {
  const QString program = OpenerPath();
  if (program.isEmpty()) return false;
  const QByteArray path = QFile::encodeName(program);
  char name[] = "xdg-open";
  std::string argument = target;
  char* argv[] = {name, argument.data(), nullptr};

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The opener runs in a grandchild, so that this program never waits for it and init
    // reaps it. Only async-signal-safe calls from here on.
    setsid();
    if (fork() == 0) execve(path.constData(), argv, environ);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace app
