// The list's own actions on its entries: Open, Copy, Copy Address and Kill. Copy and Kill have
// their keys on ListBox1 (Ctrl+C, Delete), and all four lead its context menu, above the Edit
// menu's items. The menu acts on the entry under the pointer: one that is not selected becomes
// the selection, as in a file manager; one that is keeps the selection. Either way it becomes
// the current entry, which Open opens.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QListView;
class QMenu;
class QPoint;

namespace app {

class LinkListModel;

// The entries at positions, one a line, as the list shows them.
QString EntryLines(const LinkListModel& list, const std::vector<int>& positions);
// Their addresses, one a line, each split from its title where the list says the title ends.
QString AddressLines(const LinkListModel& list, const std::vector<int>& positions);

class EntryActions : public QObject {
  Q_OBJECT

 public:
  // Adds the actions to list, owned by this; canKill says whether Kill is offered now.
  EntryActions(QListView& list, LinkListModel& model, QMenu& edit, std::function<bool()> canKill);

  QAction* openEntry1;    // "Open": the current entry, as Return opens it
  QAction* copyEntries1;  // "Copy", Ctrl+C: the selected entries
  QAction* copyAddress1;  // "Copy Address": their addresses
  QAction* killEntries1;  // "Kill", Delete: as the Kill button and "d"

 private:
  void ShowMenu(const QPoint& position);
  void Copy(const QString& text);

  QListView& m_list;
  LinkListModel& m_model;
  QMenu& m_edit;
  std::function<bool()> m_canKill;
};

}  // namespace app
