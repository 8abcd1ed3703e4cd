/*
 * Gives a list view its actions on entries and a context menu that joins them with the Edit menu's
 * items. The copy actions run from the model's selected positions through EntryLines or
 * AddressLines to the clipboard; openEntry1 and killEntries1 get no handler here. A right click
 * settles the selection before the menu opens, so the actions find the entry under the pointer
 * among the selected ones.
 */
#include "app/main_window/entry_actions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <utility>

#include "app/link_list/link_list_model.h"
#include "app/widgets/entry_text.h"
#include "app/widgets/error_guard.h"
#include "links/link_list.h"

namespace app {
namespace {

// No line break follows the last line, and no positions give an empty string, which Copy ignores.
QString JoinedLines(const std::vector<int>& positions, const std::function<QString(int)>& line) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(positions.size()));
  for (const int i : positions) lines << line(i);
  return lines.join(u'\n');
}

// An action without a shortcut is not added to the list widget, so it is reached through the
// context menu.
QAction* MakeAction(QListView& list, QObject* owner, const QString& name, const QString& text,
                    const QKeySequence& shortcut = {}) {
  auto* action = new QAction(text, owner);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // The keys belong to the list alone: Ctrl+C in the report window copies its own rows.
    action->setShortcutContext(Qt::WidgetShortcut);
    list.addAction(action);
  }
  return action;
}

}  // namespace

QString EntryLines(const LinkListModel& list, const std::vector<int>& positions) {
  return JoinedLines(positions,
                     [&](int i) { return list.index(i).data(Qt::DisplayRole).toString(); });
}

QString AddressLines(const LinkListModel& list, const std::vector<int>& positions) {
  return JoinedLines(positions, [&](int i) { return TextFromBytes(links::EntryURL(list, i)); });
}

// The list is the QObject parent and deletes this object with itself. The model and the Edit menu
// are held by reference and must outlive any use of the actions.
EntryActions::EntryActions(QListView& list, LinkListModel& model, QMenu& edit,
                           std::function<bool()> canKill)
    : QObject(&list), m_list(list), m_model(model), m_edit(edit), m_canKill(std::move(canKill)) {
  openEntry1 = MakeAction(list, this, QStringLiteral("openEntry1"), QStringLiteral("Open"));
  copyEntries1 = MakeAction(list, this, QStringLiteral("copyEntries1"), QStringLiteral("Copy"),
                            QKeySequence::Copy);
  copyAddress1 =
      MakeAction(list, this, QStringLiteral("copyAddress1"), QStringLiteral("Copy Address"));
  killEntries1 = MakeAction(list, this, QStringLiteral("killEntries1"), QStringLiteral("Kill"),
                            QKeySequence(Qt::Key_Delete));
  connect(copyEntries1, &QAction::triggered, this,
          [this] { Guarded([this] { Copy(EntryLines(m_model, m_model.SelectedPositions())); }); });
  connect(copyAddress1, &QAction::triggered, this, [this] {
    Guarded([this] { Copy(AddressLines(m_model, m_model.SelectedPositions())); });
  });
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list, &QWidget::customContextMenuRequested, this, &EntryActions::ShowMenu);
}

void EntryActions::ShowMenu(const QPoint& position) {
  auto* menu = new QMenu(&m_list);
  menu->setObjectName(QStringLiteral("listMenu"));
  // popup() returns at once, so the menu cannot be a local variable; each right click makes a new
  // one that deletes itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QModelIndex entry = m_list.indexAt(position);
  if (entry.isValid()) {
    QItemSelectionModel* selection = m_list.selectionModel();
    // With rows 2 and 3 selected, a right click on 3 keeps both, while one on 7 leaves only 7
    // selected.
    selection->setCurrentIndex(entry, selection->isSelected(entry)
                                          ? QItemSelectionModel::NoUpdate
                                          : QItemSelectionModel::ClearAndSelect);
    // The same action carries the Delete key, which would stay dead if the action remained
    // disabled after the menu is gone.
    killEntries1->setEnabled(m_canKill());
    // Delete asks again each time it is pressed.
    connect(menu, &QMenu::aboutToHide, killEntries1, [this] { killEntries1->setEnabled(true); });
    menu->addActions({openEntry1, copyEntries1, copyAddress1, killEntries1});
    menu->addSeparator();
  }
  // The menu only borrows these actions, so deleting it leaves the Edit menu intact.
  menu->addActions(m_edit.actions());
  // The list's viewport holds the entries; the position is the viewport's.
  menu->popup(m_list.viewport()->mapToGlobal(position));
}

void EntryActions::Copy(const QString& text) {
  // Copying nothing keeps what the clipboard already holds.
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace app
