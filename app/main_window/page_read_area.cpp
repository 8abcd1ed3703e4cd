#include "app/main_window/page_read_area.h"

#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/entry_text.h"

namespace app {

PageReadArea::PageReadArea(const QRect& geometry, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pageReadArea"));
  setGeometry(geometry);
  setFrameShape(QFrame::StyledPanel);
  // It stands over the notice, which must not show through.
  setAutoFillBackground(true);
  readText = new QLabel(this);
  readText->setObjectName(QStringLiteral("readText"));
  readText->setTextFormat(Qt::PlainText);
  readText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  readProgress = new QProgressBar(this);
  readProgress->setObjectName(QStringLiteral("readProgress"));
  readProgress->setRange(0, 100);
  // Esc presses it, the mouse clicks it; it never takes the focus from the control that has it.
  cancelRead = new QPushButton(QStringLiteral("Cancel"), this);
  cancelRead->setObjectName(QStringLiteral("cancelRead"));
  cancelRead->setFocusPolicy(Qt::NoFocus);
  cancelRead->setShortcut(QKeySequence(Qt::Key_Escape));
  cancelRead->setToolTip(QStringLiteral("Stop reading; the list stays as it was (Esc)"));
  auto* layout = new QVBoxLayout(this);
  const int margin = fontMetrics().height() / 4;
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(margin);
  layout->addWidget(readText, 1);
  layout->addWidget(readProgress);
  layout->addWidget(cancelRead);
  connect(cancelRead, &QPushButton::clicked, this, [this] {
    cancelRead->setEnabled(false);
    readText->setText(QStringLiteral("Cancelling \u2026"));
    emit CancelRequested();
  });
  hide();
}

void PageReadArea::begin() {
  readText->setText(QStringLiteral("Reading \u2026"));
  readProgress->setValue(0);
  cancelRead->setEnabled(true);
  raise();
  QFrame::show();
}

void PageReadArea::ShowProgress(const std::string& path, int file, int files, qint64 bytesRead,
                                qint64 bytes) {
  if (!cancelRead->isEnabled()) return;
  // Two short lines fit above the bar: how far through the pages, then the page's name, cut in
  // its middle.
  const QString name = TextFromBytes(std::string_view(path).substr(path.rfind('/') + 1));
  QString text = QStringLiteral("Reading");
  if (files > 1) text += QStringLiteral(" %1 of %2").arg(file).arg(files);
  readText->setText(
      text + u'\n' +
      readText->fontMetrics().elidedText(name, Qt::ElideMiddle, readText->contentsRect().width()));
  readProgress->setValue(
      bytes > 0 ? static_cast<int>(std::min<qint64>(100, 100 * bytesRead / bytes)) : 0);
}

void PageReadArea::end() { hide(); }

}  // namespace app
