#include "app/report_window/report_verdict.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <array>

#include "report/choose_yield.h"
#include "report/file_report.h"
#include "report/import_record.h"

namespace app {
namespace {

int Count(const report::FileReport& report, report::Reason reason) {
  return report.counts[static_cast<std::size_t>(reason)];
}

struct Look {
  QColor colour;
  double filled;  // the share of the disc that is full, from its left edge
  const char16_t* mark;
};

// Green for taken, amber where something was left, red for a failure, grey for a skip; the
// disc fills with the share taken, so that the pictures differ without their colours too, and
// "nothing taken" is a full amber disc marked "!", a warning rather than an empty ring. In the
// order of Verdict.
const std::array<Look, VerdictCount>& Looks() {
  static const std::array<Look, VerdictCount> table = {{
      {QColor(0xC7, 0x7C, 0x02), 1.0, u"!"},
      {QColor(0xC7, 0x7C, 0x02), 0.5, u""},
      {QColor(0x2E, 0x8B, 0x3A), 1.0, u"\u2713"},
      {QColor(0xC6, 0x28, 0x28), 1.0, u"\u2715"},
      {QColor(0x80, 0x80, 0x80), 1.0, u"\u2212"},
      {QColor(0x2E, 0x8B, 0x3A), 1.0, u"="},
      {QColor(0x80, 0x80, 0x80), 0.0, u""},
      {QColor(0x80, 0x80, 0x80), 1.0, u"\u21B6"},
      {QColor(0x1E, 0x6F, 0xB8), 1.0, u"\u2713"},
  }};
  return table;
}

// A white disc under the coloured one, showing as a rim around it and as its empty share: the
// colours stand out from a white row, the white from a selected row's colour, whatever it is.
QPixmap Drawn(const Look& look, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(0, 0, size, size));
  const double rim = std::max(1.5, size / 10.0);
  const double pen = std::max(1.5, size / 8.0);
  const QRectF disc = QRectF(0, 0, size, size)
                          .adjusted(rim + pen / 2, rim + pen / 2, -rim - pen / 2, -rim - pen / 2);
  QPainterPath circle;
  circle.addEllipse(disc);
  painter.setClipPath(circle);
  painter.fillRect(QRectF(disc.left(), 0, disc.width() * look.filled, size), look.colour);
  painter.setClipping(false);
  painter.setPen(QPen(look.colour, pen));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(disc);
  if (look.mark[0] != 0) {
    QFont font;
    font.setPixelSize(size * 3 / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QString::fromUtf16(look.mark));
  }
  return pixmap;
}

}  // namespace

Verdict VerdictOf(const report::FileReport& report, const report::ImportRecord& record) {
  using report::Yield;
  switch (report::ChooseYield(report, record)) {
    case Yield::Skipped:
      return Verdict::NotImported;
    case Yield::Failed:
      return Verdict::Failed;
    case Yield::Held:
      return Verdict::AlreadyHeld;
    case Yield::Nothing:
      return Verdict::NothingToTake;
    case Yield::Missed:
    case Yield::Unknown:
      return Verdict::NothingTaken;
    case Yield::Gained:
      break;
  }
  if (report.status != report::FileStatus::Unchanged) return Verdict::SomeNotTaken;
  const int taken = Count(report, report::Reason::Taken);
  const int anchors =
      static_cast<int>(report.rows.size()) - Count(report, report::Reason::TakenHidden);
  return taken == anchors ? Verdict::AllTaken : Verdict::SomeNotTaken;
}

// The same picture on a selected row: the style would otherwise tint it with the selection's
// colour, which is what made an amber ring vanish there.
QIcon VerdictIcon(Verdict verdict) {
  QIcon icon;
  for (const int size : {16, 32}) {
    const QPixmap pixmap = Drawn(Looks().at(static_cast<std::size_t>(verdict)), size);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
  }
  return icon;
}

}  // namespace app
