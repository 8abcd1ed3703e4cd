/*
 * Shows a running check's progress beside a Cancel button. The constructor builds both and leaves
 * the widget hidden; Start sizes the bar for the total, sets the count to zero and shows it, and
 * ShowProgress then updates it. Hiding it afterwards is left to the caller.
 */
#include "app/link_check/check_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>

namespace app {

QString CheckedText(int decided, int total) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  return QStringLiteral("%1 of %2 checked").arg(english.toString(decided), english.toString(total));
}

CheckBar::CheckBar(QAction& cancel, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("checkBar"));
  checkProgress = new QProgressBar;
  checkProgress->setObjectName(QStringLiteral("checkProgress"));
  checkProgress->setAlignment(Qt::AlignCenter);
  cancelCheck = new QToolButton;
  cancelCheck->setObjectName(QStringLiteral("cancelCheck"));
  cancelCheck->setText(QStringLiteral("Cancel"));
  // Text and shortcut are read once, so the action needs both before the bar is made.
  cancelCheck->setToolTip(cancel.text() + QStringLiteral(" (") +
                          cancel.shortcut().toString(QKeySequence::NativeText) + u')');
  // The keys stay with the list; Esc cancels from the keyboard.
  cancelCheck->setFocusPolicy(Qt::NoFocus);
  connect(cancelCheck, &QToolButton::clicked, &cancel, &QAction::trigger);
  auto* layout = new QHBoxLayout(this);
  const int margin = fontMetrics().height() / 4;
  layout->setContentsMargins(margin, 0, margin, 0);
  layout->setSpacing(margin);
  layout->addWidget(checkProgress);
  layout->addWidget(cancelCheck);
  hide();
}

void CheckBar::Start(int total) {
  // The count's widest text with room either side, so that the bar does not grow as it counts.
  const QFontMetrics metrics = checkProgress->fontMetrics();
  checkProgress->setFixedWidth(metrics.horizontalAdvance(CheckedText(total, total)) +
                               2 * metrics.height());
  // Set before showing, so that an earlier check's count does not appear.
  ShowProgress(0, total);
  show();
}

void CheckBar::ShowProgress(int decided, int total) {
  // A range of 0 to 0 would turn the bar into Qt's busy indicator, so a total of 0 gets a maximum
  // of 1.
  checkProgress->setRange(0, total > 0 ? total : 1);
  checkProgress->setValue(decided);
  checkProgress->setFormat(CheckedText(decided, total));
}

}  // namespace app
