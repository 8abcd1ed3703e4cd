// Builds import reports on a thread of its own, one file after another, so that no window waits
// for one: a report reads its file once more, and a large or hostile file takes seconds. The
// thread reads nothing but each file's recorded import and the file itself, never the list; a
// report that fails on it, out of memory or anything else, is given back as failed and ends
// neither the program nor anything the user has. A finished report is kept in the import log
// on the GUI thread, where every later Report() finds it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "report/build_control.h"
#include "report/build_report.h"
#include "report/import_log.h"

namespace app {

class ReportBuilder : public QObject {
  Q_OBJECT

 public:
  // How a report is built; the tests give one that fails.
  using Build =
      std::function<report::FileReport(const report::ImportRecord&, report::BuildControl*)>;

  explicit ReportBuilder(QObject* parent, Build build = {});
  // Cancels what is queued or running and waits for the thread, if one was started.
  ~ReportBuilder() override;

  // Queues file's report unless it is kept already, queued or being built. The file must
  // outlive this object (the log's files do) and its import must have ended.
  void Request(const report::LoggedFile& file);
  // Drops the queued files and ends the one being built at its next read; each is given back
  // through Failed() as cancelled.
  void Cancel();
  // Files queued or being built.
  int Pending() const;

 signals:
  // On the GUI thread: file.Report() now gives its report.
  void Built(const report::LoggedFile* file);
  // On the GUI thread: file's report could not be built, for want of memory (outOfMemory) or
  // otherwise; message says why ("Speicher reicht nicht aus", "report cancelled").
  void Failed(const report::LoggedFile* file, bool outOfMemory, const QString& message);
  // On the GUI thread, about ten times a second while a report is built: the file being read,
  // its bytes read so far and its size, and the files queued behind it.
  void Progress(const report::LoggedFile* file, qint64 bytesRead, qint64 bytes, int queued);

 private:
  void Work();
  void Finish(const report::LoggedFile* file, std::shared_ptr<report::FileReport> report,
              bool outOfMemory, const QString& failure);
  void ReportProgress();

  Build m_build;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<const report::LoggedFile*> m_queue;  // guarded by m_mutex
  const report::LoggedFile* m_current = nullptr;  // guarded by m_mutex
  bool m_stopping = false;                        // guarded by m_mutex
  report::BuildControl m_control;                 // of m_current
  QTimer m_ticker;
  // Started by the first request: reports are asked for only after an import that took nothing
  // and by the report window, and a thread made with this object cost every start of the
  // program a thread and every end the wait for it to wake and stop.
  std::thread m_thread;
};

}  // namespace app
