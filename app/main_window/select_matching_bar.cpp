#include "app/main_window/select_matching_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "app/main_window/selection_note.h"

namespace app {
namespace {

// The error red of the usual desktop colour schemes (Breeze's negative text).
constexpr QRgb NegativeRed = 0xDA4453;
// How much of it goes into the base: enough to be seen at a glance, little enough that the
// text stays as readable as on the plain base.
constexpr double NegativeShare = 0.3;

int Mixed(int base, int tint) {
  return static_cast<int>(base * (1 - NegativeShare) + tint * NegativeShare + 0.5);
}

}  // namespace

QColor NegativeTint(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor red(NegativeRed);
  return QColor(Mixed(base.red(), red.red()), Mixed(base.green(), red.green()),
                Mixed(base.blue(), red.blue()));
}

SelectMatchingBar::SelectMatchingBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("selectMatchingBar"));
  setFrameShape(QFrame::StyledPanel);
  closeButton = new QToolButton(this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  closeButton->setAutoRaise(true);
  closeButton->setToolTip(QStringLiteral("Close (Esc)"));
  closeButton->setFocusPolicy(Qt::NoFocus);
  matchText = new QLineEdit(this);
  matchText->setObjectName(QStringLiteral("matchText"));
  matchText->setPlaceholderText(QStringLiteral("Text in a title or address"));
  matchText->setClearButtonEnabled(true);
  matchCount = new QLabel(this);
  matchCount->setObjectName(QStringLiteral("matchCount"));
  // Wide enough for the largest count, so the field does not move while the count changes.
  matchCount->setMinimumWidth(matchCount->fontMetrics().horizontalAdvance(SelectedText(32767)));
  auto* row = new QHBoxLayout(this);
  const int margin = fontMetrics().height() / 6;
  row->setContentsMargins(margin, margin, margin, margin);
  row->setSpacing(margin * 2);
  row->addWidget(closeButton);
  row->addWidget(matchText, 1);
  row->addWidget(matchCount);
  SetCount(0);
  matchText->installEventFilter(this);
  connect(matchText, &QLineEdit::textEdited, this, &SelectMatchingBar::TextEdited);
  connect(matchText, &QLineEdit::returnPressed, this, &SelectMatchingBar::close);
  connect(closeButton, &QToolButton::clicked, this, &SelectMatchingBar::close);
  hide();
}

void SelectMatchingBar::ShowUnder(QWidget& list) {
  if (isHidden()) {
    m_list = &list;
    m_listRoom = list.geometry();
    const int height = sizeHint().height();
    list.setGeometry(m_listRoom.adjusted(0, 0, 0, -height));
    setGeometry(m_listRoom.x(), m_listRoom.bottom() + 1 - height, m_listRoom.width(), height);
    show();
    raise();
  }
  matchText->setFocus();
  matchText->selectAll();
}

void SelectMatchingBar::close() {
  if (isHidden()) return;
  hide();
  if (m_list) m_list->setGeometry(m_listRoom);
  emit Closed();
}

void SelectMatchingBar::SetCount(int count) {
  matchCount->setText(SelectedText(count));
  QPalette palette = matchText->parentWidget()->palette();
  if (count == 0 && !matchText->text().isEmpty())
    palette.setColor(QPalette::Base, NegativeTint(palette));
  matchText->setPalette(palette);
}

// Esc closes the bar also while a link check runs, whose Cancel Check the window's Esc is.
bool SelectMatchingBar::eventFilter(QObject* watched, QEvent* event) {
  const bool escape =
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
  if (watched == matchText && escape) {
    event->accept();
    if (event->type() == QEvent::KeyPress) close();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace app
