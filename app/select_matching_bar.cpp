#include "app/select_matching_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "app/selection_note.h"

namespace app {

SelectMatchingBar::SelectMatchingBar(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("selectMatchingBar"));
  // A tool window stays in front of the main window without taking its place in the task bar.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Select Matching"));
  matchText = new QLineEdit(this);
  matchText->setObjectName(QStringLiteral("matchText"));
  matchText->setPlaceholderText(QStringLiteral("Text in a title or address"));
  matchText->setClearButtonEnabled(true);
  matchCount = new QLabel(this);
  matchCount->setObjectName(QStringLiteral("matchCount"));
  // Wide enough for the largest count, so the field does not move while the count changes.
  matchCount->setMinimumWidth(matchCount->fontMetrics().horizontalAdvance(SelectedText(32767)));
  auto* row = new QHBoxLayout(this);
  row->addWidget(matchText, 1);
  row->addWidget(matchCount);
  setCount(0);
  connect(matchText, &QLineEdit::textEdited, this, &SelectMatchingBar::textEdited);
  connect(matchText, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void SelectMatchingBar::showUnder(const QWidget& list) {
  const QRect under(list.mapToGlobal(QPoint(0, list.height())), list.size());
  resize(std::max(sizeHint().width(), list.width()), sizeHint().height());
  QPoint place = under.topLeft();
  if (const QScreen* screen = list.screen()) {
    const QRect room = screen->availableGeometry();
    place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
    place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
  }
  move(place);
  show();
  raise();
  activateWindow();
  matchText->setFocus();
  matchText->selectAll();
}

void SelectMatchingBar::setCount(int count) { matchCount->setText(SelectedText(count)); }

}  // namespace app
