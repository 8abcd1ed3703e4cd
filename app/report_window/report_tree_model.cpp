/*
 * Serves an import log to Qt's item views as a tree of commands, files, groups and anchors.
 * AddNewImports builds the command and file nodes and returns the files; SetFileReport later
 * attaches a report to a file node and cuts it into group rows; RefreshLater recomputes what an
 * Undo or a later HTML reading changed. An index carries the node of its parent, null for a
 * command, and index, parent, rowCount and data all work from that pointer and the row. Nodes
 * therefore have to keep their addresses while indexes to them are in use.
 */
#include "app/report_window/report_tree_model.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/report_window/report_node_text.h"
#include "app/report_window/report_tree_nodes.h"
#include "app/report_window/report_verdict.h"
#include "app/widgets/entry_text.h"
#include "links/errors.h"
#include "report/choose_yield.h"
#include "report/import_log.h"

namespace app {
namespace {

constexpr QStringView UndoneNote =
    u"Undo took this import back: the list no longer holds what it gained.";
constexpr QStringView UndoneMark = u" \u2014 undone";
// After a reason's line whose entries the list gained.
constexpr QStringView UndoneReason = u", then Undo took it back";

// What became of a file's import afterwards, for its details.
QString LaterNote(Verdict verdict) {
  // Each note brings its own leading line break and the other verdicts give an empty string, so
  // callers can append the result without a check.
  if (verdict == Verdict::Undone) return u'\n' + UndoneNote.toString();
  if (verdict == Verdict::ReadAsHtml)
    return QStringLiteral("\nRead as HTML since, by a later command: see that one.");
  return {};
}

}  // namespace

ReportTreeModel::ReportTreeModel(const report::ImportLog& log, QObject* parent)
    : QAbstractItemModel(parent),
      m_log(log),
      m_hintIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)) {
  // The position in the array is the verdict's numeric value, which FileData uses to look the icon
  // up again.
  for (std::size_t v = 0; v < m_verdictIcons.size(); ++v)
    m_verdictIcons[v] = VerdictIcon(static_cast<Verdict>(v));
}

// Defined here, where report_tree_nodes.h makes CommandNode complete: the header only declares it,
// and the unique_ptrs in m_commands need the full type to delete it.
ReportTreeModel::~ReportTreeModel() = default;

std::vector<const report::LoggedFile*> ReportTreeModel::AddNewImports() {
  // With 5 commands in the log and 3 already seen, fresh is 2 and the loop visits Command(1), then
  // Command(0). The subtraction is unsigned, so the log's count must not drop below
  // m_commandsShown.
  const std::size_t fresh = m_log.CommandCount() - m_commandsShown;
  m_commandsShown = m_log.CommandCount();
  std::vector<const report::LoggedFile*> files;
  // Command(0) is the newest: the oldest new one goes in first, each newer one above it.
  for (std::size_t c = fresh; c-- > 0;) {
    const report::ImportCommand& command = m_log.Command(c);
    // A command without files still counts in m_commandsShown, so it is not looked at again. This
    // is why a node's slot is its place in m_commands and not a position in the log.
    if (command.FileCount() == 0) continue;
    auto node = std::make_unique<CommandNode>(command, m_commands.size());
    for (std::size_t f = 0; f < command.FileCount(); ++f) {
      const report::LoggedFile& logged = command.File(f);
      // Each file node is allocated on its own, so the raw pointer kept in m_fileNodes stays good
      // when this vector grows and when the command node moves into m_commands.
      auto& file =
          node->files.emplace_back(std::make_unique<FileNode>(*node, static_cast<int>(f), logged));
      m_fileNodes[&logged] = file.get();
      files.push_back(&logged);
    }
    // The view sees a new row 0 although the node goes on the end of m_commands, because CommandAt
    // counts rows from the back. The files are already in the node, so they need no insert signal
    // of their own.
    beginInsertRows(QModelIndex(), 0, 0);
    m_commands.push_back(std::move(node));
    endInsertRows();
  }
  // Once for the whole batch: a new command may have read as HTML a file that an older node shows.
  RefreshLater();
  return files;
}

// Newest first, so that each file knows whether a later command read it as HTML.
void ReportTreeModel::RefreshLater() {
  std::unordered_set<std::string_view> readLater;
  for (auto command = m_commands.rbegin(); command != m_commands.rend(); ++command) {
    const QModelIndex at = createIndex(RowOf(**command), 0, nullptr);
    emit dataChanged(at, at);
    for (const auto& file : (*command)->files) {
      const report::ImportRecord& record = file->logged->Record();
      // readLater holds paths from newer commands alone at this point, since a command adds its
      // own after this loop. If command 1 imported a page as it was and command 2 read it as HTML,
      // command 2 is visited first and command 1's file gets true here.
      file->readAsHtmlSince = !record.ReadAsHtml() && readLater.contains(record.Path());
      const QModelIndex fileAt = index(file->row, 0, at);
      emit dataChanged(fileAt, fileAt);
      // Without groups the last row would be -1, which makes no valid index.
      if (!file->groups.empty())
        emit dataChanged(index(0, 0, fileAt),
                         index(static_cast<int>(file->groups.size()) - 1, 0, fileAt));
    }
    // An undone command adds no paths, so once an HTML reading is undone, older imports of that
    // file lose the flag and can offer the reading again.
    if ((*command)->command->Undone()) continue;
    for (const auto& file : (*command)->files) {
      const report::ImportRecord& record = file->logged->Record();
      if (record.ReadAsHtml() && record.ImportOutcome() == report::ImportRecord::Outcome::Imported)
        readLater.insert(record.Path());
    }
  }
}

QModelIndex ReportTreeModel::FileIndex(const report::LoggedFile& file) const {
  const auto found = m_fileNodes.find(&file);
  if (found == m_fileNodes.end()) return {};
  const FileNode& node = *found->second;
  // The pointer is the parent command's node, the row says which of its files is meant; parent()
  // and NodeOf rely on this pairing.
  return createIndex(node.row, 0, const_cast<CommandNode*>(node.command));
}

bool ReportTreeModel::Undone(const FileNode& file) {
  const report::ImportRecord& record = file.logged->Record();
  // An import that gained nothing has nothing to take back: with 10 entries before and 10 after,
  // the file keeps its own verdict even under an undone command.
  return file.command->command->Undone() && record.EntriesAfter() > record.EntriesBefore();
}

Verdict ReportTreeModel::VerdictOf(const FileNode& file) const {
  // Undo outranks every other verdict. A later HTML reading replaces just the two verdicts that
  // mean nothing came in, so a file that gained entries keeps its own. Reads file.report, so
  // callers check it for null first.
  if (Undone(file)) return Verdict::Undone;
  const Verdict verdict = app::VerdictOf(*file.report, file.logged->Record());
  const bool untaken = verdict == Verdict::NothingTaken || verdict == Verdict::NotImported;
  return untaken && file.readAsHtmlSince ? Verdict::ReadAsHtml : verdict;
}

void ReportTreeModel::SetFileReport(const report::LoggedFile& file,
                                    const report::FileReport* report) {
  const auto found = m_fileNodes.find(&file);
  if (found == m_fileNodes.end() || found->second->fed) return;
  FileNode& node = *found->second;
  // Set for a null report too: fed with no report is how FileData tells a failed build from one
  // still to come.
  node.fed = true;
  node.report = report;
  const QModelIndex at = createIndex(node.row, 0, const_cast<CommandNode*>(node.command));
  if (report != nullptr) {
    for (const report::ReportRow& row : report->rows)
      m_widestLine = std::max(m_widestLine, row.line);
    std::vector<GroupNode> groups = GroupsOf(node);
    // The groups are built aside and moved in between the two insert calls, so that rowCount still
    // answers 0 when the view hears of the insertion. A report without hint or rows announces
    // nothing, as the last row would be -1.
    if (!groups.empty()) {
      beginInsertRows(at, 0, static_cast<int>(groups.size()) - 1);
      node.groups = std::move(groups);  // the nodes keep their addresses
      endInsertRows();
    }
  }
  emit dataChanged(at, at.siblingAtColumn(ColumnCount - 1));
}

void ReportTreeModel::ClearFileReport(const report::LoggedFile& file) {
  const auto found = m_fileNodes.find(&file);
  // A node that has groups is left as it is, so this never has to remove rows. Every anchor row
  // lands in some group, so a node without groups has added nothing to m_widestLine either.
  if (found == m_fileNodes.end() || !found->second->groups.empty()) return;
  FileNode& node = *found->second;
  // Opens the node to SetFileReport again, which ignores a file that is already fed.
  node.fed = false;
  node.report = nullptr;
  const QModelIndex at = createIndex(node.row, 0, const_cast<CommandNode*>(node.command));
  emit dataChanged(at, at.siblingAtColumn(ColumnCount - 1));
}

ReportTreeModel::CommandNode& ReportTreeModel::CommandAt(int row) const {
  // Row 0 is the newest command, at the back. With 3 commands, row 0 is slot 2 and row 2 is slot
  // 0; RowOf is the inverse. When a fourth arrives, slot 2 becomes row 1 while its stored slot
  // stays the same.
  return *m_commands[m_commands.size() - 1 - static_cast<std::size_t>(row)];
}

int ReportTreeModel::RowOf(const CommandNode& command) const {
  return static_cast<int>(m_commands.size() - 1 - command.slot);
}

// The hint first, then one group per reason that has rows, in the order of precedence.
std::vector<ReportTreeModel::GroupNode> ReportTreeModel::GroupsOf(const FileNode& file) {
  const report::FileReport& report = *file.report;
  std::vector<GroupNode> groups;
  // The hint takes row 0, so the first reason is row 1 in a file with a hint and row 0 in one
  // without.
  if (!report.hint.empty()) groups.emplace_back(file, 0).hint = true;
  std::array<std::vector<int>, report::ReasonCount> byReason;
  // The counts serve just to reserve room, and a negative one is taken as 0 before it turns into a
  // huge unsigned size. What a group holds comes from the rows themselves.
  for (std::size_t r = 0; r < byReason.size(); ++r)
    byReason[r].reserve(static_cast<std::size_t>(std::max(0, report.counts[r])));
  for (std::size_t i = 0; i < report.rows.size(); ++i)
    byReason[static_cast<std::size_t>(report.rows[i].reason)].push_back(static_cast<int>(i));
  for (std::size_t r = 0; r < byReason.size(); ++r) {
    if (byReason[r].empty()) continue;
    GroupNode& group = groups.emplace_back(file, static_cast<int>(groups.size()));
    group.reason = static_cast<report::Reason>(r);
    group.rows = std::move(byReason[r]);
  }
  return groups;
}

// Gives the node an index stands for, from its parent's node and its row. Null means either the
// invisible root or an anchor, which has no node of its own; index() and rowCount() each tell the
// two apart.
const ReportTreeModel::Node* ReportTreeModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const auto* parentNode = static_cast<const Node*>(index.internalPointer());
  if (parentNode == nullptr) return &CommandAt(index.row());
  switch (parentNode->kind) {
    case Node::Kind::Command:
      return static_cast<const CommandNode*>(parentNode)->files[index.row()].get();
    case Node::Kind::File:
      return &static_cast<const FileNode*>(parentNode)->groups[index.row()];
    case Node::Kind::Group:
      break;
  }
  return nullptr;  // a row of anchors has no children
}

QModelIndex ReportTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // The rowCount check also turns away children of an anchor. Without it NodeOf would give null
  // for that parent, and the new index would pass for a command.
  if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent)) return {};
  return createIndex(row, column, const_cast<Node*>(NodeOf(parent)));
}

// The stored pointer is the parent itself, so what is left to find is the parent's row and the
// grandparent to store in its index. For an anchor that is group->row with group->file; a file's
// parent is a command, whose row is worked out afresh because it shifts with each newer command.
QModelIndex ReportTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalPointer() == nullptr) return {};
  const auto* parentNode = static_cast<const Node*>(child.internalPointer());
  switch (parentNode->kind) {
    case Node::Kind::Command:
      return createIndex(RowOf(*static_cast<const CommandNode*>(parentNode)), 0, nullptr);
    case Node::Kind::File: {
      const auto* file = static_cast<const FileNode*>(parentNode);
      return createIndex(file->row, 0, const_cast<CommandNode*>(file->command));
    }
    case Node::Kind::Group:
      break;
  }
  const auto* group = static_cast<const GroupNode*>(parentNode);
  return createIndex(group->row, 0, const_cast<FileNode*>(group->file));
}

int ReportTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_commands.size());
  // Children hang from column 0 alone, matching the column 0 that parent() returns.
  if (parent.column() != 0) return 0;
  const Node* node = NodeOf(parent);
  if (node == nullptr) return 0;
  switch (node->kind) {
    case Node::Kind::Command:
      return static_cast<int>(static_cast<const CommandNode*>(node)->files.size());
    case Node::Kind::File:
      return static_cast<int>(static_cast<const FileNode*>(node)->groups.size());
    case Node::Kind::Group:
      break;
  }
  // A hint's group has an empty rows list and so no children.
  return static_cast<int>(static_cast<const GroupNode*>(node)->rows.size());
}

int ReportTreeModel::columnCount(const QModelIndex& /*parent*/) const { return ColumnCount; }

bool ReportTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

Qt::ItemFlags ReportTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const auto* parentNode = static_cast<const Node*>(index.internalPointer());
  // A parent that is a group means the index is an anchor, where the tree ends.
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
  if (parentNode == nullptr) return CommandData(CommandAt(index.row()), index.column(), role);
  switch (parentNode->kind) {
    case Node::Kind::Command:
      return FileData(*static_cast<const CommandNode*>(parentNode)->files[index.row()],
                      index.column(), role);
    case Node::Kind::File:
      return GroupData(static_cast<const FileNode*>(parentNode)->groups[index.row()],
                       index.column(), role);
    case Node::Kind::Group:
      break;
  }
  return RowData(*static_cast<const GroupNode*>(parentNode), index.row(), index.column(), role);
}

QVariant ReportTreeModel::CommandData(const CommandNode& command, int column, int role) const {
  if (column != 0) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (command.command->Undone()) return CommandLine(*command.command).append(UndoneMark);
      return CommandLine(*command.command);
    case DetailsRole: {
      QString details = CommandLine(*command.command);
      if (command.command->Undone()) details.append(u'\n').append(UndoneNote);
      // Uses the files' own display lines, so a file still waiting for its report is listed with
      // its pending line.
      for (const auto& file : command.files)
        details.append(u'\n').append(FileData(*file, 0, Qt::DisplayRole).toString());
      return details;
    }
    case Qt::FontRole: {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant ReportTreeModel::FileData(const FileNode& file, int column, int role) const {
  if (column != 0) return {};
  const std::string& path = file.logged->Record().Path();
  // Covers both states without a report: not fed shows the pending line, fed with null shows the
  // out of memory text. Everything below may then dereference file.report, VerdictOf included.
  if (!file.fed || file.report == nullptr) {
    if (role == Qt::DisplayRole)
      return file.fed ? TextFromBytes(links::EOutOfMemory().what()) : PendingFileLine(path);
    if (role == DetailsRole) return TextFromBytes(path);
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return FileLine(*file.report);
    case DetailsRole:
      return FileDetails(*file.report).append(LaterNote(VerdictOf(file)));
    case Qt::DecorationRole:
      return m_verdictIcons.at(static_cast<std::size_t>(VerdictOf(file)));
    case VerdictRole:
      return static_cast<int>(VerdictOf(file));
    case HtmlImportRole: {
      // Offered where reading the page as HTML would take what the old import left: an
      // import of the file whose yield is unknown (it changed since) offers nothing.
      const auto yield = report::ChooseYield(*file.report, file.logged->Record());
      if ((yield != report::Yield::Missed && yield != report::Yield::Skipped) ||
          file.readAsHtmlSince)
        return {};
      // A copy of the raw bytes, not decoded text: a path that is not valid text must still name
      // the same file when it is opened.
      return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
    }
    default:
      return {};
  }
}

QVariant ReportTreeModel::GroupData(const GroupNode& group, int column, int role) const {
  // What is offered for a file is offered on everything under it.
  if (role == HtmlImportRole) return FileData(*group.file, 0, role);
  const report::FileReport& report = *group.file->report;
  // Handled before anything reads group.reason, which in a hint's group is still the default
  // Unread.
  if (group.hint) {
    if (role == DetailsRole) return FileDetails(report);
    if (column != 0) return {};
    if (role == Qt::DisplayRole) return TextFromBytes(report.hint);
    if (role == Qt::DecorationRole) return m_hintIcon;
    return {};
  }
  // Undone speaks for the whole file, but only the groups of taken anchors had entries to lose;
  // the other reasons read the same after an Undo.
  const bool takenBack =
      (group.reason == report::Reason::Taken || group.reason == report::Reason::TakenHidden) &&
      Undone(*group.file);
  if (role == DetailsRole) {
    QString details = FileDetails(report)
                          .append(LaterNote(VerdictOf(*group.file)))
                          .append(u"\n\n")
                          .append(ReasonMeaning(group.reason));
    return takenBack ? details.append(QStringLiteral(" Undo took it back.")) : details;
  }
  if (column == 0 && role == Qt::DisplayRole) {
    QString line = ReasonLine(group.reason, static_cast<int>(group.rows.size()));
    return takenBack ? line.append(UndoneReason) : line;
  }
  return {};
}

QVariant ReportTreeModel::RowData(const GroupNode& group, int row, int column, int role) const {
  if (role == HtmlImportRole) return FileData(*group.file, 0, role);
  const report::FileReport& report = *group.file->report;
  // Two steps: group.rows holds positions in the report. With rows {2, 5, 9}, row 1 of the group
  // is report.rows[5].
  const report::ReportRow& anchor = report.rows[group.rows[row]];
  switch (role) {
    // Answered before the column is looked at, so the details are the same whichever cell of the
    // anchor is current.
    case DetailsRole:
      return FileDetails(report).append(u"\n\n").append(AnchorDetails(anchor));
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

}  // namespace app
