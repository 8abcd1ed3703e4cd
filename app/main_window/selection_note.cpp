#include "app/main_window/selection_note.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QTimer>
#include <chrono>

#include "app/link_list/link_list_model.h"
#include "app/main_window/notice_area.h"

namespace app {
namespace {

constexpr std::chrono::seconds MessageLifetime(8);

}  // namespace

QString SelectedText(int count) { return QStringLiteral("%1 selected").arg(count); }

SelectionNote::SelectionNote(QListView& list, LinkListModel& model, NoticeArea& notice)
    : QObject(&list), m_model(model), m_notice(notice) {
  connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SelectionNote::Update);
  // Entries that leave the list take their selection with them without a selection signal.
  connect(&model, &QAbstractItemModel::rowsRemoved, this, &SelectionNote::Update);
  connect(&model, &QAbstractItemModel::modelReset, this, &SelectionNote::Update);
  notice.installEventFilter(this);
}

void SelectionNote::Update() {
  int count = 0;
  for (const links::EntryRun run : m_model.SelectedRuns()) count += run.count;
  if (count == 0) {
    if (!m_shown.isEmpty() && m_notice.Text() == m_shown) m_notice.clear();
    m_shown.clear();
    return;
  }
  const QString text = SelectedText(count);
  // A command's own notice stays until it goes; the count follows it.
  if (m_notice.isVisible() && m_notice.Text() != m_shown) return;
  m_shown = text;
  if (m_notice.Text() != text) m_notice.Post(text);
}

void SelectionNote::Show(const QString& text) {
  m_shown.clear();
  m_notice.Post(text, nullptr, MessageLifetime);
}

// A command clears the notice area as it starts and may post its own notice at its end: the
// count comes back once the command has left the area empty, or its notice has gone.
bool SelectionNote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_notice && event->type() == QEvent::Hide) {
    m_shown.clear();
    QTimer::singleShot(0, this, [this] {
      if (!m_notice.isVisible()) Update();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
