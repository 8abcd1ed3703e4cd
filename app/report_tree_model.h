// The import report as a tree for the report window: one top node per imported file, newest
// command first and a command's files in the order it handled them; under a file its hint and
// one node per reason with a count; under a reason the file's anchors of that reason, in file
// order. A file's report is built when its node is first shown, never during the import, and
// each anchor's bytes become text only when a row is drawn.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <cstddef>
#include <deque>
#include <memory>

namespace report {
class ImportLog;
class LoggedFile;
}  // namespace report

namespace app {

class ReportTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column { LineColumn, AddressColumn, TextColumn, ColumnCount };
  // Everything about a node, whole, for the details under the tree: a file's path, outcome,
  // line ends and hint; what a reason means; an anchor's line, reason, address and text.
  static constexpr int DetailsRole = Qt::UserRole;

  // The model reads log and never changes it; log must outlive it.
  ReportTreeModel(const ::report::ImportLog& log, QObject* parent = nullptr);
  ~ReportTreeModel() override;

  // Inserts top nodes for the commands the log began since the last call, above the others.
  // Call it only between commands: a file whose import runs must not be shown. Returns the
  // number of files added.
  int addNewImports();

  // The lines linkfang-collect --report prints for the nodes at indexes, in the order the tree
  // shows them: a file's summary line, its hint line, every row of a reason, or one row. A row
  // under a reason that is given as well comes once. Each line ends with "\n".
  QString reportLines(const QModelIndexList& indexes) const;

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
  struct Node;
  struct FileNode;
  struct GroupNode;

  FileNode& fileAt(int row) const;
  int rowOf(const FileNode& file) const;
  const FileNode& built(const FileNode& file) const;
  static void group(const FileNode& file);
  const Node* nodeOf(const QModelIndex& index) const;
  QVariant fileData(const FileNode& file, int column, int role) const;
  QVariant groupData(const GroupNode& group, int column, int role) const;
  QVariant rowData(const GroupNode& group, int row, int column, int role) const;

  const ::report::ImportLog& m_log;
  std::size_t m_commandsShown = 0;
  // The bottom node first, so that a new command's files go on the end.
  std::deque<std::unique_ptr<FileNode>> m_files;
};

}  // namespace app
