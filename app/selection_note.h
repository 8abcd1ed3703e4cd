// How many entries are selected, said where the user looks without changing the caption: the
// list's tooltip while entries are selected, and a short note over the list after a command
// that selected them.
#pragma once

#include <QObject>
#include <QString>

class QListView;

namespace app {

class LinkListModel;

// "3 selected"
QString SelectedText(int count);

// Keeps the list's tooltip at SelectedText while entries are selected, and none otherwise.
class SelectionNote : public QObject {
  Q_OBJECT

 public:
  SelectionNote(QListView& list, LinkListModel& model);

  // Shows text over the list for a few seconds, as a tooltip does.
  void show(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update();

  QListView& m_list;
  LinkListModel& m_model;
};

}  // namespace app
