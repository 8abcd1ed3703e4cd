/*
 * Presents the import log as a tree of three levels: files, then a file's hint and reasons, then
 * the anchors filed under a reason. An index carries the node of its parent, so node addresses
 * must hold as long as indexes do: files are allocated singly and a file's groups are filled once.
 * New imports go in as bare file nodes; a file's report is fetched and grouped when the view first
 * asks about it. Texts and icons are then read from that report, and a selection can be turned
 * into report lines in tree order.
 */
#include "app/report_tree_model.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "app/entry_text.h"
#include "app/report_node_text.h"
#include "links/errors.h"
#include "report/import_log.h"
#include "report/report_lines.h"

namespace app {

// A node that has children. An index's internal pointer is the node it is a child of; a top
// node's is null.
struct ReportTreeModel::Node {
  enum class Kind { File, Group };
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
  FileNode(const report::LoggedFile& l, std::size_t s) : Node(Kind::File), logged(&l), slot(s) {}
  const report::LoggedFile* logged;
  // Slots count from the oldest file and stay fixed, while rows count from the newest and shift
  // when imports are added.
  std::size_t slot;  // in m_files
  // Filled on first use, by built().
  mutable bool isBuilt = false;
  mutable const report::FileReport* report = nullptr;  // null: it did not fit in memory
  // Held by value while indexes point at the elements, so nothing may be added once the view has
  // seen them.
  mutable std::vector<GroupNode> groups;
};

namespace {

QIcon fileIcon(const report::ImportRecord& record) {
  using Outcome = report::ImportRecord::Outcome;
  QStyle* style = QApplication::style();
  switch (record.outcome()) {
    case Outcome::Failed:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case Outcome::Skipped:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
      return style->standardIcon(QStyle::SP_FileIcon);
  }
}

}  // namespace

ReportTreeModel::ReportTreeModel(const ::report::ImportLog& log, QObject* parent)
    : QAbstractItemModel(parent), m_log(log) {}

// Defined here because the node types are complete only in this file, and deleting the file nodes
// needs them complete.
ReportTreeModel::~ReportTreeModel() = default;

int ReportTreeModel::addNewImports() {
  // The log counts commands from the newest, so those not yet shown are 0 up to this number. The
  // subtraction is unsigned and relies on the log not having shrunk since the last call.
  const std::size_t commands = m_log.CommandCount() - m_commandsShown;
  std::size_t files = 0;
  for (std::size_t c = 0; c < commands; ++c) files += m_log.Command(c).FileCount();
  // Set before the early return, so that commands without files are not counted as new again.
  m_commandsShown = m_log.CommandCount();
  if (files == 0) return 0;
  // Appending to m_files inserts at the top of the view. With two files present and a new command
  // of files A, B and C, slots 2, 3 and 4 go to C, B and A; A gets row 5 - 1 - 4 = 0, and the old
  // files move down to rows 3 and 4.
  beginInsertRows(QModelIndex(), 0, static_cast<int>(files) - 1);
  // Bottom up: the oldest new command's last file first.
  for (std::size_t c = commands; c-- > 0;) {
    const report::ImportCommand& command = m_log.Command(c);
    for (std::size_t f = command.FileCount(); f-- > 0;)
      m_files.push_back(std::make_unique<FileNode>(command.File(f), m_files.size()));
  }
  endInsertRows();
  return static_cast<int>(files);
}

ReportTreeModel::FileNode& ReportTreeModel::fileAt(int row) const {
  return *m_files[m_files.size() - 1 - static_cast<std::size_t>(row)];
}

int ReportTreeModel::rowOf(const FileNode& file) const {
  return static_cast<int>(m_files.size() - 1 - file.slot);
}

// The hint first, then one group per reason that has rows, in the order of precedence.
void ReportTreeModel::group(const FileNode& file) {
  const report::FileReport& report = *file.report;
  if (!report.hint.empty()) file.groups.emplace_back(file, 0).hint = true;
  std::array<std::vector<int>, report::ReasonCount> byReason;
  // The counts only size the buffers; a negative one would become a huge size_t, so it reserves
  // nothing.
  for (std::size_t r = 0; r < byReason.size(); ++r)
    byReason[r].reserve(static_cast<std::size_t>(std::max(0, report.counts[r])));
  for (std::size_t i = 0; i < report.rows.size(); ++i)
    byReason[static_cast<std::size_t>(report.rows[i].reason)].push_back(static_cast<int>(i));
  for (std::size_t r = 0; r < byReason.size(); ++r) {
    if (byReason[r].empty()) continue;
    // The row is the number of groups so far and so equals the position in groups: the first
    // reason gets 1 after a hint, 0 without one. index() and parent() rely on that match.
    GroupNode& group = file.groups.emplace_back(file, static_cast<int>(file.groups.size()));
    group.reason = static_cast<report::Reason>(r);
    group.rows = std::move(byReason[r]);
  }
}

// Called from the view's questions, which may not throw: a report that does not fit in memory
// leaves its file without children, saying so.
const ReportTreeModel::FileNode& ReportTreeModel::built(const FileNode& file) const {
  if (file.isBuilt) return file;
  // Set before the attempt, so that a report that did not fit is not tried again at every question
  // of the view.
  file.isBuilt = true;
  try {
    file.report = &file.logged->Report();
    group(file);
  } catch (const std::bad_alloc&) {
    // group() may have failed halfway, with the report already set, so both are reset. A group
    // thus exists only beside a report, which lets groupData() and rowData() use it unchecked.
    file.report = nullptr;
    file.groups.clear();
  }
  return file;
}

// Gives the node the index itself stands for, where its internal pointer gives the parent's. Null
// means an invalid index or an anchor, which has no node of its own.
const ReportTreeModel::Node* ReportTreeModel::nodeOf(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const auto* parentNode = static_cast<const Node*>(index.internalPointer());
  if (parentNode == nullptr) return &fileAt(index.row());
  if (parentNode->kind == Node::Kind::File)
    return &built(*static_cast<const FileNode*>(parentNode)).groups[index.row()];
  return nullptr;  // a row of anchors has no children
}

QModelIndex ReportTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // rowCount() builds the parent file, so an index below a file implies that the file's groups
  // exist.
  if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent)) return {};
  return createIndex(row, column, const_cast<Node*>(nodeOf(parent)));
}

QModelIndex ReportTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalPointer() == nullptr) return {};
  const auto* parentNode = static_cast<const Node*>(child.internalPointer());
  // The file's row is worked out afresh because it grows whenever newer imports go in above it.
  if (parentNode->kind == Node::Kind::File)
    return createIndex(rowOf(*static_cast<const FileNode*>(parentNode)), 0, nullptr);
  const auto* group = static_cast<const GroupNode*>(parentNode);
  return createIndex(group->row, 0, const_cast<FileNode*>(group->file));
}

int ReportTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_files.size());
  // By Qt's convention the children hang on column 0 alone.
  if (parent.column() != 0) return 0;
  const Node* node = nodeOf(parent);
  if (node == nullptr) return 0;
  if (node->kind == Node::Kind::File)
    return static_cast<int>(built(*static_cast<const FileNode*>(node)).groups.size());
  return static_cast<int>(static_cast<const GroupNode*>(node)->rows.size());
}

int ReportTreeModel::columnCount(const QModelIndex& /*parent*/) const { return ColumnCount; }

// Asking this of a file fetches its report, so a file with neither hint nor anchors gets no
// expander.
bool ReportTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

Qt::ItemFlags ReportTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const auto* parentNode = static_cast<const Node*>(index.internalPointer());
  if (parentNode != nullptr && parentNode->kind == Node::Kind::Group)
    flags |= Qt::ItemNeverHasChildren;
  return flags;
}

QVariant ReportTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case LineColumn:
      return QStringLiteral("Line");
    case AddressColumn:
      return QStringLiteral("Address");
    case TextColumn:
      return QStringLiteral("Text");
    default:
      return {};
  }
}

QVariant ReportTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto* parentNode = static_cast<const Node*>(index.internalPointer());
  if (parentNode == nullptr) return fileData(built(fileAt(index.row())), index.column(), role);
  if (parentNode->kind == Node::Kind::File) {
    const FileNode& file = built(*static_cast<const FileNode*>(parentNode));
    return groupData(file.groups[index.row()], index.column(), role);
  }
  return rowData(*static_cast<const GroupNode*>(parentNode), index.row(), index.column(), role);
}

QVariant ReportTreeModel::fileData(const FileNode& file, int column, int role) const {
  if (column != 0) return {};
  if (file.report == nullptr)
    return role == Qt::DisplayRole ? QVariant(TextFromBytes(links::EOutOfMemory().what()))
                                   : QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return FileLine(*file.report);
    case DetailsRole:
      return FileDetails(*file.report);
    case Qt::DecorationRole:
      return fileIcon(file.logged->Record());
    case Qt::FontRole: {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant ReportTreeModel::groupData(const GroupNode& group, int column, int role) const {
  if (group.hint) {
    if (role == DetailsRole) return FileDetails(*group.file->report);
    if (column != 0) return {};
    if (role == Qt::DisplayRole) return TextFromBytes(group.file->report->hint);
    if (role == Qt::DecorationRole)
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return {};
  }
  if (role == DetailsRole) return ReasonMeaning(group.reason);
  if (column == 0 && role == Qt::DisplayRole)
    return ReasonLine(group.reason, static_cast<int>(group.rows.size()));
  return {};
}

QVariant ReportTreeModel::rowData(const GroupNode& group, int row, int column, int role) const {
  // The view's row counts within the group, and group.rows leads to the report: with rows {0, 4,
  // 7}, row 1 shows the report's row 4.
  const report::ReportRow& anchor = group.file->report->rows[group.rows[row]];
  switch (role) {
    case DetailsRole:
      return AnchorDetails(anchor);
    case Qt::TextAlignmentRole:
      if (column == LineColumn) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::DisplayRole:
      break;
    default:
      return {};
  }
  switch (column) {
    case LineColumn:
      return anchor.line;
    case AddressColumn:
      return TextFromBytes(anchor.href);
    case TextColumn:
      return TextFromBytes(anchor.text);
    default:
      return {};
  }
}

QString ReportTreeModel::reportLines(const QModelIndexList& indexes) const {
  struct Pick {
    // Compared element by element, so a parent's -1 sorts it before its children: file {2, -1,
    // -1}, then group {2, 1, -1}, then its anchor {2, 1, 0}.
    std::array<int, 3> order;  // file row, group row, anchor row; -1 where it is a parent
    const FileNode* file;
    const GroupNode* group;
  };
  std::vector<Pick> picks;
  for (const QModelIndex& index : indexes) {
    if (!index.isValid() || index.model() != this) continue;
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    if (parentNode == nullptr) {
      const FileNode& file = built(fileAt(index.row()));
      picks.push_back({{index.row(), -1, -1}, &file, nullptr});
    } else if (parentNode->kind == Node::Kind::File) {
      // Needs no built(): an index whose parent node is a file comes from index(), which had the
      // file built.
      const auto& file = *static_cast<const FileNode*>(parentNode);
      picks.push_back({{rowOf(file), index.row(), -1}, &file, &file.groups[index.row()]});
    } else {
      const auto& group = *static_cast<const GroupNode*>(parentNode);
      picks.push_back({{rowOf(*group.file), group.row, index.row()}, group.file, &group});
    }
  }
  std::sort(picks.begin(), picks.end(),
            [](const Pick& a, const Pick& b) { return a.order < b.order; });
  // A row selected whole brings one index per column, all with the same order; one of them is
  // enough.
  picks.erase(std::unique(picks.begin(), picks.end(),
                          [](const Pick& a, const Pick& b) { return a.order == b.order; }),
              picks.end());

  QString text;
  const GroupNode* wholeGroup = nullptr;  // its rows are written already
  for (const Pick& pick : picks) {
    const report::FileReport* report = pick.file->report;
    if (report == nullptr) continue;
    // A selected file gives its summary alone; its anchors are written when they or their group
    // are selected too.
    if (pick.group == nullptr) {
      text.append(ReportLineText(report::FormatNote(report->path, report->summary)));
    } else if (pick.group->hint) {
      text.append(ReportLineText(report::FormatNote(report->path, report->hint)));
    } else if (pick.order[2] < 0) {
      // The sort puts a group directly before its own anchors, so remembering one group is enough:
      // with {0, 1, -1} and {0, 1, 3} selected, anchor 3 is written once, by the loop below.
      wholeGroup = pick.group;
      for (const int row : pick.group->rows)
        text.append(ReportLineText(report::FormatRow(report->path, report->rows[row])));
    } else if (pick.group != wholeGroup) {
      const report::ReportRow& row = report->rows[pick.group->rows[pick.order[2]]];
      text.append(ReportLineText(report::FormatRow(report->path, row)));
    }
  }
  return text;
}

}  // namespace app
