/*
 * Shows one message at a time in a framed box, with an optional button and time limit. Post
 * replaces the text, the action and the timer together; a timeout or clear() drops all three and
 * hides the box. The box keeps its size, so FitText shrinks the font to suit the text.
 */
#include "app/main_window/notice_area.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

NoticeArea::NoticeArea(const QRect& geometry, QWidget* parent)
    : QFrame(parent), m_lifetime(new QTimer(this)) {
  setObjectName(QStringLiteral("noticeArea"));
  setGeometry(geometry);
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::NoFocus);
  noticeText = new QLabel(this);
  noticeText->setObjectName(QStringLiteral("noticeText"));
  noticeText->setTextFormat(Qt::PlainText);
  noticeText->setWordWrap(true);
  noticeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Clicked with the mouse; from the keyboard a shortcut of the window does the same (the
  // action's tooltip names it), so the button never comes between the user and the controls.
  noticeButton = new QPushButton(this);
  noticeButton->setObjectName(QStringLiteral("noticeButton"));
  noticeButton->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  const int margin = fontMetrics().height() / 4;
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(margin);
  layout->addWidget(noticeText, 1);
  layout->addWidget(noticeButton);
  m_lifetime->setSingleShot(true);
  connect(m_lifetime, &QTimer::timeout, this, &NoticeArea::clear);
  connect(noticeButton, &QPushButton::clicked, this, [this] {
    if (m_action != nullptr) m_action->trigger();
  });
  hide();
}

// The action is not owned: it must live until the message is cleared or replaced, since a click
// triggers it through the stored pointer.
void NoticeArea::Post(const QString& text, QAction* action, std::chrono::milliseconds lifetime) {
  m_action = action;
  noticeText->setText(text);
  // Settled before FitText, which takes the button's height off the room for the text.
  noticeButton->setVisible(action != nullptr);
  FitText();
  if (action != nullptr) {
    noticeButton->setText(action->text());
    noticeButton->setToolTip(action->toolTip());
  }
  // Stopping matters as much as starting: a timer left from the previous message would clear this
  // one early.
  if (lifetime.count() > 0)
    m_lifetime->start(lifetime);
  else
    m_lifetime->stop();
  show();
}

void NoticeArea::FitText() {
  const int margin = layout()->contentsMargins().left();
  const QRect room = contentsRect().adjusted(margin, margin, -margin, -margin);
  // isVisibleTo tells whether the button will show once the area does; isVisible would be false
  // while the area is still hidden.
  const int buttonRoom =
      noticeButton->isVisibleTo(this) ? noticeButton->sizeHint().height() + layout()->spacing() : 0;
  const QRect lines(0, 0, room.width(), room.height() - buttonRoom);
  // Starts from the area's own font, not the label's, so an earlier shrinking does not carry over.
  QFont font = this->font();
  // A font set in pixels reports a point size of -1, so its pixel size is used instead.
  const qreal full = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
  const auto fits = [&] {
    return QFontMetrics(font).boundingRect(lines, Qt::TextWordWrap, noticeText->text()).height() <=
           lines.height();
  };
  // Each step is taken from the full size: a 10 point font goes to 9, 8 and at last 7. That last
  // size is not tested by the loop but by the tooltip line below.
  for (int tenth = 10; tenth > 7 && !fits(); --tenth) {
    if (font.pointSizeF() > 0)
      font.setPointSizeF(full * (tenth - 1) / 10);
    else
      font.setPixelSize(static_cast<int>(full * (tenth - 1) / 10));
  }
  noticeText->setFont(font);
  noticeText->setToolTip(fits() ? QString() : noticeText->text());
}

void NoticeArea::clear() {
  m_lifetime->stop();
  m_action = nullptr;
  noticeText->clear();
  hide();
}

// isHidden rather than isVisible, so a posted message still counts while the parent window is not
// shown.
QString NoticeArea::Text() const { return isHidden() ? QString() : noticeText->text(); }

QString NoticeArea::Fitted(const QString& part) const {
  return noticeText->fontMetrics().elidedText(
      part, Qt::ElideMiddle, contentsRect().width() - 2 * layout()->contentsMargins().left());
}

}  // namespace app
