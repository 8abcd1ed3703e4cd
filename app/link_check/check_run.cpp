/*
 * Runs a check on a thread of its own and hands its results over in batches. Work collects them in
 * m_pending; TakeBatch, called by a timer on the object's own thread, moves them to m_results and
 * emits the signals. m_mutex guards m_pending and m_done between the two threads, while m_results
 * is touched on the timer's side only.
 */
#include "app/link_check/check_run.h"

#include <exception>
#include <new>

#include "app/link_check/check_results.h"
#include "app/widgets/entry_text.h"
#include "links/errors.h"

namespace app {
namespace {

constexpr int BatchMilliseconds = 40;

}  // namespace

CheckRun::CheckRun(std::vector<std::string> addresses, std::unique_ptr<AddressChecker> checker,
                   CheckResults& results, QObject* parent)
    : QObject(parent),
      m_addresses(std::move(addresses)),
      m_checker(std::move(checker)),
      m_results(results) {
  m_batches.setInterval(BatchMilliseconds);
  connect(&m_batches, &QTimer::timeout, this, &CheckRun::TakeBatch);
  m_batches.start();
  // Started last, since Work uses the other members at once.
  m_thread = std::thread(&CheckRun::Work, this);
}

CheckRun::~CheckRun() {
  // Cancel comes first so that the join need not wait for the whole list; the thread must end
  // before the members it uses go.
  m_checker->Cancel();
  if (m_thread.joinable()) m_thread.join();
}

void CheckRun::Cancel() {
  if (!m_running) return;
  m_cancelled = true;
  m_checker->Cancel();
}

// Nothing the checker throws leaves the thread; it ends the check as a failure.
void CheckRun::Work() {
  QString failure;
  try {
    m_checker->CheckAll(m_addresses, [this](std::size_t index, const check::CheckResult& result) {
      const std::lock_guard lock(m_mutex);
      m_pending.emplace_back(index, result);
    });
  } catch (const std::bad_alloc&) {
    failure = TextFromBytes(links::OutOfMemoryMessage);
  } catch (const std::exception& error) {
    failure = TextFromBytes(error.what());
  }
  const std::lock_guard lock(m_mutex);
  m_done = true;
  m_failure = failure;
}

void CheckRun::TakeBatch() {
  std::vector<std::pair<std::size_t, check::CheckResult>> batch;
  bool done = false;
  {
    // Results and m_done are taken under one lock, so done means that this batch holds the last
    // results.
    const std::lock_guard lock(m_mutex);
    batch.swap(m_pending);
    done = m_done;
  }
  for (auto& [index, result] : batch) {
    // What a Cancel left undecided comes back as not checked; the address keeps what an
    // earlier check found, or stays without a result.
    if (index >= m_addresses.size() ||
        (m_cancelled && result.state == check::LinkState::NotChecked))
      continue;
    m_results.Keep(m_addresses[index], std::move(result));
    ++m_decided;
  }
  if (!batch.empty()) emit ResultsIn(m_decided, Total());
  if (!done) return;
  m_batches.stop();
  // Work sets m_done in its last steps, so this join is short, and m_failure can be read after it
  // without the lock.
  if (m_thread.joinable()) m_thread.join();
  m_running = false;
  emit Finished(m_cancelled, m_failure);
}

}  // namespace app
