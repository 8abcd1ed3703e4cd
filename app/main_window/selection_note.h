// How many entries are selected, said without changing the caption: "3 selected" in the main
// window's notice area while entries are selected. A notice of a command goes before it; once
// that notice has gone, the count comes back.
#pragma once

#include <QObject>
#include <QString>

class QListView;

namespace app {

class LinkListModel;
class NoticeArea;

// "3 selected"
QString SelectedText(int count);

class SelectionNote : public QObject {
  Q_OBJECT

 public:
  SelectionNote(QListView& list, LinkListModel& model, NoticeArea& notice);

  // A message about a command that selected nothing, for a few seconds.
  void Show(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Update();

  LinkListModel& m_model;
  NoticeArea& m_notice;
  // The count the notice area shows, empty when it shows none.
  QString m_shown;
};

}  // namespace app
