#include "app/select_matching_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "app/selection_note.h"
#include "app/window_placement.h"

namespace app {

SelectMatchingBar::SelectMatchingBar(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("selectMatchingBar"));
  // A tool window stays in front of the main window without taking its place in the task bar.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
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
  // Under the main window's frame, where it hides no entry, as wide as the list and level with
  // it; inside the screen when there is no room below.
  setFixedSize(std::max(sizeHint().width(), list.width()), sizeHint().height());
  // The list's place on the screen is sure; the frame around the main window is known only
  // once the window manager has said so, so only the width of its side is taken from it.
  const int border = std::max(0, FrameMargins(*list.window()).right());
  const QPoint bottomLeft = list.mapToGlobal(QPoint(0, list.height()));
  QPoint place(bottomLeft.x(), bottomLeft.y() + border + 1);
  if (const QScreen* screen = list.screen()) {
    const QSize frame = frameGeometry().size().expandedTo(size());
    place = KeptInside(QRect(place, frame), screen->availableGeometry()).topLeft();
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
