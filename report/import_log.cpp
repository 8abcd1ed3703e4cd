/*
 * Files join a command at its back and commands join the log at its front. Each sits behind its
 * own unique_ptr, so the references returned here survive later growth of the deques.
 */
#include "report/import_log.h"

#include "report/build_report.h"

namespace report {

// A report already left by KeepReport is returned as it is, with no build.
const FileReport& LoggedFile::Report() const {
  if (!m_report) m_report = BuildFileReport(m_record);
  return *m_report;
}

LoggedFile& ImportCommand::AddFile(std::string path) {
  return *m_files.emplace_back(std::make_unique<LoggedFile>(ImportRecord(std::move(path))));
}

LoggedFile& ImportCommand::AddHtmlFile(std::string path) {
  return *m_files.emplace_back(std::make_unique<LoggedFile>(ImportRecord::AsHtml(std::move(path))));
}

LoggedFile& ImportCommand::AddSkipped(std::string path) {
  return *m_files.emplace_back(
      std::make_unique<LoggedFile>(ImportRecord::Skipped(std::move(path))));
}

// The command that was Command(0) becomes Command(1), so indices shift while references hold.
ImportCommand& ImportLog::BeginCommand(ImportCommand::Kind kind) {
  return *m_commands.emplace_front(std::make_unique<ImportCommand>(kind));
}

ImportCommand& ImportLog::AddCommand(std::unique_ptr<ImportCommand> command) {
  return *m_commands.emplace_front(std::move(command));
}

}  // namespace report
