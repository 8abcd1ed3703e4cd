// The imports of one run, for the import report: one command per Import (a pick in the open
// dialog, or one drop), each with its files in the order it handled them. Nothing is stored
// beyond the run. A file's report is built the first time it is asked for, never during the
// import, and kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "report/file_report.h"
#include "report/import_record.h"

namespace report {

// One file of a command: what its import recorded, and its report once asked for.
class LoggedFile {
 public:
  explicit LoggedFile(ImportRecord record) : m_record(std::move(record)) {}

  // Pass this to Import; its address stays valid for the log's lifetime.
  ImportRecord& Record() { return m_record; }
  const ImportRecord& Record() const { return m_record; }
  // Built by BuildFileReport on the first call (reading the file again), then the same object.
  // Do not call it while the file's Import is running. Throws std::bad_alloc only.
  const FileReport& Report() const;
  bool HasReport() const { return m_report.has_value(); }
  // Keeps report, built elsewhere from Record() (on another thread), as the one Report() gives;
  // a report already kept stays.
  void KeepReport(FileReport report) const {
    if (!m_report) m_report = std::move(report);
  }

 private:
  ImportRecord m_record;
  mutable std::optional<FileReport> m_report;
};

class ImportCommand {
 public:
  enum class Kind : std::uint8_t { Dialog, Drop };

  explicit ImportCommand(Kind kind) : m_kind(kind), m_started(std::chrono::system_clock::now()) {}

  Kind CommandKind() const { return m_kind; }
  // When the command began.
  std::chrono::system_clock::time_point Started() const { return m_started; }
  // Undo took the command back (and Redo has not made it again).
  bool Undone() const { return m_undone; }
  void SetUndone(bool undone) { m_undone = undone; }
  std::size_t FileCount() const { return m_files.size(); }
  // In the order the command handled them.
  const LoggedFile& File(std::size_t i) const { return *m_files.at(i); }
  LoggedFile& File(std::size_t i) { return *m_files.at(i); }

  // A file about to be imported; pass its Record() to Import.
  LoggedFile& AddFile(std::string path);
  // A file about to be read as HTML; pass its Record() to html::ImportHtml.
  LoggedFile& AddHtmlFile(std::string path);
  // A dropped file that the drop does not import (its path holds no "HTM").
  LoggedFile& AddSkipped(std::string path);

 private:
  Kind m_kind;
  std::chrono::system_clock::time_point m_started;
  bool m_undone = false;
  std::deque<std::unique_ptr<LoggedFile>> m_files;
};

class ImportLog {
 public:
  // Starts a command; it is Command(0) from now on. References to commands and files stay
  // valid for the log's lifetime.
  ImportCommand& BeginCommand(ImportCommand::Kind kind);
  // A command whose files were imported before it was logged (read on another thread); it is
  // Command(0) from now on, its files where they were.
  ImportCommand& AddCommand(std::unique_ptr<ImportCommand> command);

  std::size_t CommandCount() const { return m_commands.size(); }
  // Newest first: Command(0) is the latest.
  const ImportCommand& Command(std::size_t i) const { return *m_commands.at(i); }
  ImportCommand& Command(std::size_t i) { return *m_commands.at(i); }

 private:
  std::deque<std::unique_ptr<ImportCommand>> m_commands;
};

}  // namespace report
