// The import report as a tree for the report window: one top node per Import command (the open
// dialog's or a drop), newest first; under it the command's files in the order it handled
// them, each with its summary; under a file its hint and one node per reason with a count;
// under a reason the file's anchors of that reason, in file order. The model builds no report
// itself: each file's finished report comes in through SetFileReport, so that whoever builds
// it (now the window, at once) decides when and where. Each anchor's bytes become text only
// when a row is drawn. Written in report_tree_model.cpp, the copied lines in
// report_tree_model_copy.cpp.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/report_window/report_verdict.h"

namespace report {
class ImportCommand;
class ImportLog;
class LoggedFile;
struct FileReport;
}  // namespace report

namespace app {

// The nodes behind the indexes (app/report_window/report_tree_nodes.h).
struct ReportNode;
struct ReportCommandNode;
struct ReportFileNode;
struct ReportGroupNode;

class ReportTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column { LineColumn, AddressColumn, TextColumn, ColumnCount };
  // Everything about a node, whole, for the details under the tree: a command's files; a
  // file's path, summary, outcome, line ends and hint; below a file the same, then what the
  // reason means or the anchor's line, reason, address and text.
  static constexpr int DetailsRole = Qt::UserRole;
  // A file node's app::Verdict, as an int; none before its report has come.
  static constexpr int VerdictRole = Qt::UserRole + 1;
  // A file whose old import took nothing that reading the page as HTML would take (or a
  // dropped file the drop skipped), not read as HTML since, and every node under it: the
  // file's path's bytes, as a QByteArray, for reading it as HTML; nothing for any other node.
  static constexpr int HtmlImportRole = Qt::UserRole + 2;

  // The model reads log and never changes it; log must outlive it.
  ReportTreeModel(const report::ImportLog& log, QObject* parent = nullptr);
  ~ReportTreeModel() override;

  // Inserts a top node for each command the log began since the last call (and that handled
  // a file), above the others. Call it only between commands: a file whose import runs must
  // not be shown. Returns the new nodes' files, whose reports are still to come.
  std::vector<const report::LoggedFile*> AddNewImports();

  // The one way a report reaches the tree: file's node shows its summary from now on and gains
  // its hint and reasons. report must live as long as the model (the log keeps it); null: it
  // could not be built (memory ran out), which the node then says. A file the tree does not
  // show is ignored; a second report for a file replaces nothing.
  void SetFileReport(const report::LoggedFile& file, const report::FileReport* report);
  // file's node waits for its report again, as before SetFileReport; for a node whose report
  // has no rows (a build that was cancelled), so that no row under it goes.
  void ClearFileReport(const report::LoggedFile& file);

  // After an Undo or a Redo, and after a file was read as HTML: the nodes of the imports that
  // Undo took back say so, and those of files read as HTML since offer nothing more.
  void RefreshLater();
  // The node of file; invalid where the tree does not show it.
  QModelIndex FileIndex(const report::LoggedFile& file) const;

  // The largest line number of any anchor in the reports set so far; 0 before any.
  int WidestLine() const { return m_widestLine; }

  // The lines linkfang-collect --report prints for the nodes at indexes, in its order: the
  // files in the order they were imported; of a chosen command or file every line, otherwise
  // its chosen hint and rows (a reason: all of its rows) in file order, each once. Each line
  // ends with "\n".
  QString ReportLines(const QModelIndexList& indexes) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  using Node = ReportNode;
  using CommandNode = ReportCommandNode;
  using FileNode = ReportFileNode;
  using GroupNode = ReportGroupNode;

  CommandNode& CommandAt(int row) const;
  int RowOf(const CommandNode& command) const;
  static std::vector<GroupNode> GroupsOf(const FileNode& file);
  const Node* NodeOf(const QModelIndex& index) const;
  QVariant CommandData(const CommandNode& command, int column, int role) const;
  QVariant FileData(const FileNode& file, int column, int role) const;
  Verdict VerdictOf(const FileNode& file) const;
  // Undo took the file's entries back.
  static bool Undone(const FileNode& file);
  QVariant GroupData(const GroupNode& group, int column, int role) const;
  QVariant RowData(const GroupNode& group, int row, int column, int role) const;

  const report::ImportLog& m_log;
  std::size_t m_commandsShown = 0;
  // The oldest command first, so that a new one goes on the end.
  std::deque<std::unique_ptr<CommandNode>> m_commands;
  std::unordered_map<const report::LoggedFile*, FileNode*> m_fileNodes;
  int m_widestLine = 0;
  // One picture per app::Verdict, drawn once.
  std::array<QIcon, VerdictCount> m_verdictIcons;
  QIcon m_hintIcon;
};

}  // namespace app
