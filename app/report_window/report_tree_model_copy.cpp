// The report lines of what the user picked in the tree, as linkfang-collect --report prints
// them for the same files.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/report_window/report_tree_model.h"
#include "app/report_window/report_tree_nodes.h"
#include "app/widgets/entry_text.h"
#include "report/report_lines.h"

namespace app {
namespace {

enum class Part { Whole, Hint, Row };

}  // namespace

QString ReportTreeModel::ReportLines(const QModelIndexList& indexes) const {
  struct Pick {
    // The command (oldest first), the file in it, the part, the row in the report: the order
    // of the command line, which prints file after file, each whole, its rows in file order.
    std::array<std::size_t, 4> order;
    const FileNode* file;
  };
  std::vector<Pick> picks;
  const auto pick = [&picks](const FileNode& file, Part part, std::size_t row = 0) {
    picks.push_back({{file.command->slot, static_cast<std::size_t>(file.row),
                      static_cast<std::size_t>(part), row},
                     &file});
  };
  for (const QModelIndex& index : indexes) {
    if (!index.isValid() || index.model() != this) continue;
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    if (parentNode == nullptr) {
      for (const auto& file : CommandAt(index.row()).files) pick(*file, Part::Whole);
    } else if (parentNode->kind == Node::Kind::Command) {
      pick(*static_cast<const CommandNode*>(parentNode)->files[index.row()], Part::Whole);
    } else if (parentNode->kind == Node::Kind::File) {
      const GroupNode& group = static_cast<const FileNode*>(parentNode)->groups[index.row()];
      if (group.hint) pick(*group.file, Part::Hint);
      for (const int row : group.rows) pick(*group.file, Part::Row, static_cast<std::size_t>(row));
    } else {
      const auto& group = *static_cast<const GroupNode*>(parentNode);
      pick(*group.file, Part::Row, static_cast<std::size_t>(group.rows[index.row()]));
    }
  }
  std::sort(picks.begin(), picks.end(),
            [](const Pick& a, const Pick& b) { return a.order < b.order; });
  picks.erase(std::unique(picks.begin(), picks.end(),
                          [](const Pick& a, const Pick& b) { return a.order == b.order; }),
              picks.end());

  QString text;
  const FileNode* whole = nullptr;  // its lines are all written already
  for (const Pick& p : picks) {
    const report::FileReport* report = p.file->report;
    if (report == nullptr || p.file == whole) continue;
    switch (static_cast<Part>(p.order[2])) {
      case Part::Whole:
        whole = p.file;
        for (const std::string& line : report::ReportLines(*report))
          text.append(ReportLineText(line));
        break;
      case Part::Hint:
        text.append(ReportLineText(report::FormatNote(report->path, report->hint)));
        break;
      case Part::Row:
        text.append(ReportLineText(report::FormatRow(report->path, report->rows[p.order[3]])));
        break;
    }
  }
  return text;
}

}  // namespace app
