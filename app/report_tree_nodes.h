// The nodes behind ReportTreeModel's indexes, shared by its two sources.
#pragma once

#include <memory>
#include <vector>

#include "app/report_tree_model.h"
#include "report/file_report.h"

namespace app {

// A node that has children. An index's internal pointer is the node it is a child of; a
// command's is null.
struct ReportTreeModel::Node {
  enum class Kind { Command, File, Group };
  explicit Node(Kind k) : kind(k) {}
  Kind kind;
};

// The hint of a file, or the anchors of one reason.
struct ReportTreeModel::GroupNode : Node {
  GroupNode(const FileNode& f, int r) : Node(Kind::Group), file(&f), row(r) {}
  const FileNode* file;
  int row;  // under its file
  bool hint = false;
  report::Reason reason = report::Reason::Unread;
  std::vector<int> rows;  // positions in the report's rows
};

struct ReportTreeModel::FileNode : Node {
  FileNode(const CommandNode& c, int r, const report::LoggedFile& l)
      : Node(Kind::File), command(&c), row(r), logged(&l) {}
  const CommandNode* command;
  int row;  // under its command
  const report::LoggedFile* logged;
  bool fed = false;                            // setFileReport came
  const report::FileReport* report = nullptr;  // null when fed: it did not fit in memory
  std::vector<GroupNode> groups;
  // What became of the import since (refreshLater): the file read as HTML by a later command
  // that Undo has not taken back.
  bool readAsHtmlSince = false;
};

struct ReportTreeModel::CommandNode : Node {
  CommandNode(const report::ImportCommand& c, std::size_t s)
      : Node(Kind::Command), command(&c), slot(s) {}
  const report::ImportCommand* command;
  std::size_t slot;  // in m_commands
  std::vector<std::unique_ptr<FileNode>> files;
};

}  // namespace app
