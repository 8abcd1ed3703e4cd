#include "links/save_signals.h"

#include <unistd.h>

#include <atomic>
#include <iterator>

namespace links {
namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Ignored, so that the write fails instead: past the file-size limit (SIGXFSZ), and into a FIFO
// whose reader has gone (SIGPIPE).
constexpr int FailingWriteSignals[] = {SIGXFSZ, SIGPIPE};

static_assert(std::atomic<const char*>::is_always_lock_free);
std::atomic<const char*> g_temporaryName{nullptr};

// Touched only with the ending signals held and from the one saving thread.
int g_depth = 0;
struct sigaction g_previous[std::size(EndingSignals)];
struct sigaction g_previousFailing[std::size(FailingWriteSignals)];
bool g_taken[std::size(EndingSignals)];
bool g_failingTaken[std::size(FailingWriteSignals)];

sigset_t EndingSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int sig : EndingSignals) ::sigaddset(&set, sig);
  return set;
}

// Only async-signal-safe calls. The signal is held while this runs; it is given its default
// action and let through again, so raising it ends the process as if nothing had caught it.
void RemoveTemporaryAndEnd(int sig) {
  if (const char* name = g_temporaryName.load()) ::unlink(name);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(sig, &standard, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

bool IsDefault(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

}  // namespace

SaveSignals::SaveSignals() {
  const HeldSignals held;
  if (g_depth++ > 0) return;
  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveTemporaryAndEnd;
  cleanup.sa_mask = EndingSet();
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    ::sigaction(EndingSignals[i], nullptr, &g_previous[i]);
    g_taken[i] = IsDefault(g_previous[i]);
    if (g_taken[i]) ::sigaction(EndingSignals[i], &cleanup, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < std::size(FailingWriteSignals); ++i) {
    ::sigaction(FailingWriteSignals[i], nullptr, &g_previousFailing[i]);
    g_failingTaken[i] = IsDefault(g_previousFailing[i]);
    if (g_failingTaken[i]) ::sigaction(FailingWriteSignals[i], &ignore, nullptr);
  }
}

SaveSignals::~SaveSignals() {
  // A signal that comes while the actions are put back waits for the end of this scope and
  // then meets the action the program had before the save.
  const HeldSignals held;
  if (--g_depth > 0) return;
  g_temporaryName.store(nullptr);
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    if (g_taken[i]) ::sigaction(EndingSignals[i], &g_previous[i], nullptr);
  }
  for (std::size_t i = 0; i < std::size(FailingWriteSignals); ++i) {
    if (g_failingTaken[i]) ::sigaction(FailingWriteSignals[i], &g_previousFailing[i], nullptr);
  }
}

HeldSignals::HeldSignals() {
  const sigset_t set = EndingSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &m_saved);
}

HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }

void PublishTemporaryName(const char* name) { g_temporaryName.store(name); }

}  // namespace links
