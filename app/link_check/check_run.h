// One check of a list of addresses on a thread of its own, so that the window stays in use
// while servers take their time. Results come from the checker's thread as they are decided and
// reach the GUI thread in batches, about 25 times a second however fast they come (a loopback
// server decides thousands a second, and a repaint for each would stall the window); there they
// go into the run's results.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/checker_module/address_checker.h"
#include "check/check_result.h"

namespace app {

class CheckResults;

class CheckRun : public QObject {
  Q_OBJECT

 public:
  // addresses: distinct, in the order they are asked for; each result goes into results, which
  // must outlive this object. Starts at once.
  CheckRun(std::vector<std::string> addresses, std::unique_ptr<AddressChecker> checker,
           CheckResults& results, QObject* parent);
  // Cancels a check still running and waits for its thread (the checker returns within 1 s).
  ~CheckRun() override;

  // Asks the checker to stop; what it decided so far stays, and what it gives back undecided is
  // dropped. Returns at once; finished follows.
  void Cancel();

  int Decided() const { return m_decided; }
  int Total() const { return static_cast<int>(m_addresses.size()); }
  bool Running() const { return m_running; }

 signals:
  // On the GUI thread, after each batch went into the results.
  void ResultsIn(int decided, int total);
  // On the GUI thread once the checker has returned and its last results are in; failure is
  // the message of what it threw, empty when nothing was.
  void Finished(bool cancelled, const QString& failure);

 private:
  void Work();
  void TakeBatch();

  const std::vector<std::string> m_addresses;
  std::unique_ptr<AddressChecker> m_checker;
  CheckResults& m_results;
  std::mutex m_mutex;
  // Guarded by m_mutex: what the thread decided since the last batch, and whether it is done.
  std::vector<std::pair<std::size_t, check::CheckResult>> m_pending;
  bool m_done = false;
  QString m_failure;
  // The GUI thread's own.
  QTimer m_batches;
  int m_decided = 0;
  bool m_running = true;
  bool m_cancelled = false;
  std::thread m_thread;
};

}  // namespace app
