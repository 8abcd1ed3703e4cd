/*
 * Reports are built one at a time on a worker thread and handed back to the thread that owns this
 * object. Request() appends to a queue under the mutex and wakes Work(), which builds outside the
 * lock and posts the result to Finish(). Finish() stores the report and emits the outcome. A file
 * stays current from the moment Work() takes it until its Finish() runs or the next file replaces
 * it, and a timer reports progress while anything is pending.
 */
#include "app/report_window/report_builder.h"

#include <QMetaObject>
#include <algorithm>
#include <new>

#include "app/widgets/entry_text.h"
#include "links/errors.h"
#include "report/import_log.h"

namespace app {
namespace {

constexpr int ProgressMilliseconds = 100;

}  // namespace

ReportBuilder::ReportBuilder(QObject* parent, Build build)
    : QObject(parent),
      m_build(build ? std::move(build)
                    : [](const report::ImportRecord& record, report::BuildControl* control) {
                        return report::BuildFileReport(record, control);
                      }) {
  m_ticker.setInterval(ProgressMilliseconds);
  connect(&m_ticker, &QTimer::timeout, this, &ReportBuilder::ReportProgress);
}

// The flag is set under the mutex so that the worker cannot miss it between testing its condition
// and going to sleep. Cancelling also ends a running build, which the join would otherwise wait
// out in full.
ReportBuilder::~ReportBuilder() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_queue.clear();
    m_control.cancel = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void ReportBuilder::Request(const report::LoggedFile& file) {
  if (file.HasReport()) return;
  {
    const std::lock_guard lock(m_mutex);
    if (m_current == &file || std::find(m_queue.begin(), m_queue.end(), &file) != m_queue.end())
      return;
    m_queue.push_back(&file);
  }
  // The file is already queued here, so a thread just started finds it even if the notification
  // comes before it waits.
  if (!m_thread.joinable()) m_thread = std::thread(&ReportBuilder::Work, this);
  m_wake.notify_all();
  m_ticker.start();
}

void ReportBuilder::Cancel() {
  // The queue is swapped out so that Failed goes out with the mutex released: a slot may call
  // Request() or Pending(), which lock it again.
  std::deque<const report::LoggedFile*> dropped;
  {
    const std::lock_guard lock(m_mutex);
    dropped.swap(m_queue);
    // The running file is not reported here; its failure arrives later through Finish().
    if (m_current != nullptr) m_control.cancel = true;
  }
  for (const report::LoggedFile* file : dropped)
    emit Failed(file, false, TextFromBytes(report::BuildCancelled().what()));
}

int ReportBuilder::Pending() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_queue.size()) + (m_current != nullptr ? 1 : 0);
}

// The thread: takes the files in turn and hands each report, or why there is none, to the GUI
// thread. Nothing a build throws leaves this function.
void ReportBuilder::Work() {
  for (;;) {
    const report::LoggedFile* file = nullptr;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_stopping) return;
      file = m_current = m_queue.front();
      m_queue.pop_front();
      // Reset under the same lock that makes the file current, so a cancel meant for the previous
      // file cannot end this one, and a later cancel is not lost.
      m_control.cancel = false;
      m_control.bytesRead = 0;
    }
    std::shared_ptr<report::FileReport> built;
    QString failure;
    bool outOfMemory = false;
    try {
      // The allocation for the result lies inside the try as well, so running out of memory there
      // also becomes a failure.
      built = std::make_shared<report::FileReport>(m_build(file->Record(), &m_control));
    } catch (const report::BuildCancelled& cancelled) {
      failure = TextFromBytes(cancelled.what());
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      failure = TextFromBytes(links::OutOfMemoryMessage);
    } catch (const links::Failure& failed) {
      outOfMemory = failed.Cause() == links::FailureCause::OutOfMemory;
      failure = TextFromBytes(failed.what());
    } catch (const std::exception& other) {
      failure = TextFromBytes(other.what());
    }
    // Queued to the GUI thread; dropped there if this object is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, file, built, outOfMemory, failure] { Finish(file, built, outOfMemory, failure); },
        Qt::QueuedConnection);
  }
}

void ReportBuilder::Finish(const report::LoggedFile* file,
                           std::shared_ptr<report::FileReport> report, bool outOfMemory,
                           const QString& failure) {
  {
    const std::lock_guard lock(m_mutex);
    // The worker may have taken the next file before this call ran; that one must stay current.
    if (m_current == file) m_current = nullptr;
    if (m_queue.empty() && m_current == nullptr) m_ticker.stop();
  }
  if (report) {
    file->KeepReport(std::move(*report));
    emit Built(file);
  } else {
    emit Failed(file, outOfMemory, failure);
  }
}

void ReportBuilder::ReportProgress() {
  const report::LoggedFile* file = nullptr;
  int queued = 0;
  {
    const std::lock_guard lock(m_mutex);
    file = m_current;
    queued = static_cast<int>(m_queue.size());
  }
  if (file == nullptr) return;
  emit Progress(file, static_cast<qint64>(m_control.bytesRead.load()),
                static_cast<qint64>(file->Record().Identity().size), queued);
}

}  // namespace app
