// The nodes behind ReportTreeModel's indexes, shared by its two sources. They stand below the
// model, which names them only, so that the model's header and its sources include downward.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "report/file_report.h"

namespace report {
class ImportCommand;
class LoggedFile;
}  // namespace report

namespace app {

struct ReportCommandNode;
struct ReportFileNode;

// A node that has children. An index's internal pointer is the node it is a child of; a
// command's is null.
struct ReportNode {
  enum class Kind { Command, File, Group };
  explicit ReportNode(Kind k) : kind(k) {}
  Kind kind;
};

// The hint of a file, or the anchors of one reason.
struct ReportGroupNode : ReportNode {
  ReportGroupNode(const ReportFileNode& f, int r) : ReportNode(Kind::Group), file(&f), row(r) {}
  const ReportFileNode* file;
  int row;  // under its file
  bool hint = false;
  report::Reason reason = report::Reason::Unread;
  std::vector<int> rows;  // positions in the report's rows
};

struct ReportFileNode : ReportNode {
  ReportFileNode(const ReportCommandNode& c, int r, const report::LoggedFile& l)
      : ReportNode(Kind::File), command(&c), row(r), logged(&l) {}
  const ReportCommandNode* command;
  int row;  // under its command
  const report::LoggedFile* logged;
  bool fed = false;                            // SetFileReport came
  const report::FileReport* report = nullptr;  // null when fed: it did not fit in memory
  std::vector<ReportGroupNode> groups;
  // What became of the import since (RefreshLater): the file read as HTML by a later command
  // that Undo has not taken back.
  bool readAsHtmlSince = false;
};

struct ReportCommandNode : ReportNode {
  ReportCommandNode(const report::ImportCommand& c, std::size_t s)
      : ReportNode(Kind::Command), command(&c), slot(s) {}
  const report::ImportCommand* command;
  std::size_t slot;  // in the model's m_commands
  std::vector<std::unique_ptr<ReportFileNode>> files;
};

}  // namespace app
