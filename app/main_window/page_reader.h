// Reads pages as HTML on a thread of its own, so that the window waits for none: the parser
// takes seconds over a large page. The thread never touches the list the window shows: a
// reading starts from a copy of it and notes the entries each page adds, in the order the
// import added them, and the window adds them to its own list on the GUI thread once the
// reading has ended. So a reading that is cancelled or fails has changed nothing the user has.
// One reading at a time.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "html/import_control.h"
#include "links/captions.h"
#include "links/link_list.h"
#include "report/import_log.h"

namespace app {

class PageReader : public QObject {
  Q_OBJECT

 public:
  // An entry a page added, with what the list keeps beside it.
  struct AddedEntry {
    std::string text;
    links::EntryFacts facts;  // its source lies in the reading's sources
  };

  struct Reading {
    // A file for every page the reading came to, in order, up to the one that failed.
    std::unique_ptr<report::ImportCommand> command;
    // For each page read whole, the entries it added, in the order it added them.
    std::vector<std::vector<AddedEntry>> added;
    // The entries' sources, each once: every entry of a page has the same.
    std::set<std::string, std::less<>> sources;
    // What the page after those threw, unless every page was read or the reading was cancelled.
    std::exception_ptr failure;
    bool cancelled = false;
  };

  struct Progress {
    std::string path;      // of the page being read
    int file = 0;          // its place among the pages, from 1
    int files = 0;         // how many pages the reading has
    qint64 bytesRead = 0;  // of the page, by the parser
    qint64 bytes = 0;      // its size
    std::string caption;   // the caption the import set last; empty before its first
  };

  explicit PageReader(QObject* parent);
  // Cancels a reading and waits for its thread.
  ~PageReader() override;

  // Reads paths in order, each as a file of command (ImportCommand::AddHtmlFile) and by the
  // rules of html::ImportHtml, into a copy of list, up to the first that fails. Not while
  // reading().
  void Start(const links::LinkList& list, std::unique_ptr<report::ImportCommand> command,
             std::vector<std::string> paths);
  // Ends the reading at its next read of a page; Finished() follows, cancelled.
  void Cancel();
  // From Start() until the reading is taken.
  bool IsReading() const { return m_reading; }
  // After Finished(): what the reading gave.
  Reading Take();

 signals:
  // On the GUI thread, about ten times a second while reading.
  void ProgressChanged(const app::PageReader::Progress& now);
  // On the GUI thread: the reading has ended and Take() gives it.
  void Finished();

 private:
  struct Job;
  // The caption the import sets on the thread, read on the GUI thread.
  class SharedCaption : public links::StatusCaption {
   public:
    void SetCaption(std::string_view text) override;
    std::string Text() const;
    void clear();

   private:
    mutable std::mutex m_mutex;
    std::string m_text;
  };

  void Work(Job& job);
  void Finish();
  void ReportProgress();

  bool m_reading = false;
  std::unique_ptr<Job> m_job;
  html::ImportControl m_control;
  SharedCaption m_caption;
  mutable std::mutex m_mutex;
  std::string m_path;  // guarded by m_mutex, as m_file and m_bytes are
  int m_file = 0;
  qint64 m_bytes = 0;
  int m_files = 0;
  QTimer m_ticker;
  std::thread m_thread;
};

}  // namespace app
