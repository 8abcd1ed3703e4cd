#include "app/selection_note.h"

#include <QEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QToolTip>

#include "app/link_list_model.h"

namespace app {

QString SelectedText(int count) { return QStringLiteral("%1 selected").arg(count); }

SelectionNote::SelectionNote(QListView& list, LinkListModel& model)
    : QObject(&list), m_list(list), m_model(model) {
  // The view asks the model for a row's tooltip before the widget's own is looked at; the note
  // is about the whole list, so it is answered here first.
  list.viewport()->installEventFilter(this);
  connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SelectionNote::update);
  // Entries that leave the list take their selection with them without a selection signal.
  connect(&model, &QAbstractItemModel::rowsRemoved, this, &SelectionNote::update);
  connect(&model, &QAbstractItemModel::modelReset, this, &SelectionNote::update);
}

void SelectionNote::update() {
  int count = 0;
  for (const LinkListModel::Run run : m_model.SelectedRuns()) count += run.count;
  m_list.setToolTip(count > 0 ? SelectedText(count) : QString());
}

void SelectionNote::show(const QString& text) {
  const QPoint centre = m_list.mapToGlobal(m_list.rect().center());
  QToolTip::showText(centre, text, &m_list, QRect(), 4000);
}

bool SelectionNote::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || m_list.toolTip().isEmpty())
    return QObject::eventFilter(watched, event);
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_list.toolTip(), &m_list);
  return true;
}

}  // namespace app
