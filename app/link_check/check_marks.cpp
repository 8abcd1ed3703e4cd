/*
 * Turns check results into what the list shows. EntryMarkData looks up an entry's result and
 * answers by role with an icon, a tooltip or words. For the icon, the state is reduced to a Kind,
 * which picks one of the marks that MarkOf draws on its first call and then shares; each is a
 * coloured disc with a white glyph, drawn in a 16 x 16 grid and scaled to the pixels needed.
 */
#include "app/link_check/check_marks.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <initializer_list>

#include "app/link_check/check_results.h"
#include "app/widgets/entry_text.h"

namespace app {
namespace {

using check::LinkState;

// MarkOf uses these values as array indexes, so a new kind or a new order must be matched there.
enum class Kind { Ok, Moved, Redirected, FrontPage, Blocked, Broken, NotChecked, None };

Kind KindOf(LinkState state) {
  switch (state) {
    case LinkState::Ok:
      return Kind::Ok;
    case LinkState::Moved:
      return Kind::Moved;
    case LinkState::Redirected:
      return Kind::Redirected;
    case LinkState::ToFrontPage:
      return Kind::FrontPage;
    case LinkState::Blocked:
      return Kind::Blocked;
    case LinkState::NotChecked:
      return Kind::NotChecked;
    default:
      // States not named above share the broken mark if check::IsBroken says so and otherwise
      // count as not checked. None does not come from a state; only NoMark uses it.
      return check::IsBroken(state) ? Kind::Broken : Kind::NotChecked;
  }
}

QColor ColourOf(Kind kind) {
  switch (kind) {
    case Kind::Ok:
      return QColor(0x2e, 0x8b, 0x3a);
    case Kind::Moved:
      return QColor(0x1f, 0x5f, 0xbf);
    case Kind::Redirected:
      return QColor(0x3a, 0x8f, 0xa8);
    case Kind::FrontPage:
      return QColor(0xd0, 0x74, 0x10);
    case Kind::Blocked:
      return QColor(0x8a, 0x6d, 0x1e);
    case Kind::Broken:
      return QColor(0xc6, 0x28, 0x28);
    default:
      // The grey is for NotChecked; DrawMark returns before asking a colour for None.
      return QColor(0x80, 0x80, 0x80);
  }
}

// The glyph in white on the disc, in a 16 x 16 grid.
void DrawGlyph(QPainter& painter, Kind kind) {
  QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  switch (kind) {
    case Kind::Ok:
      painter.drawPolyline(QPolygonF({{4.5, 8.5}, {7, 11}, {11.5, 5.5}}));
      break;
    case Kind::Moved:  // an arrow straight on: the address has a new home
      painter.drawLine(QPointF(4, 8), QPointF(11.5, 8));
      painter.drawPolyline(QPolygonF({{8.5, 5}, {11.5, 8}, {8.5, 11}}));
      break;
    case Kind::Redirected: {  // an arrow that turns back: for now somewhere else
      QPainterPath path(QPointF(4.5, 11));
      path.cubicTo(QPointF(4.5, 5), QPointF(9, 5), QPointF(11, 6.5));
      painter.drawPath(path);
      painter.drawPolyline(QPolygonF({{8.5, 4.5}, {11.5, 6.5}, {10, 9.5}}));
      break;
    }
    case Kind::FrontPage:  // a house: the site's root
      painter.drawPolyline(QPolygonF({{4, 8}, {8, 4.5}, {12, 8}}));
      painter.drawPolyline(QPolygonF({{5.5, 7.5}, {5.5, 11.5}, {10.5, 11.5}, {10.5, 7.5}}));
      break;
    case Kind::Blocked:  // no entry
      painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
      break;
    case Kind::Broken:
      painter.drawLine(QPointF(5, 5), QPointF(11, 11));
      painter.drawLine(QPointF(11, 5), QPointF(5, 11));
      break;
    case Kind::NotChecked:
      // A filled dot rather than a stroke, so the white moves from the pen to the brush.
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(8, 8), 1.6, 1.6);
      break;
    case Kind::None:
      break;
  }
}

QPixmap DrawMark(Kind kind, int pixels) {
  QPixmap pixmap(pixels, pixels);
  pixmap.fill(Qt::transparent);
  // Still a pixmap of full size, only transparent, so it takes up the same width as a drawn mark.
  if (kind == Kind::None) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on, coordinates are grid units: at 32 pixels the factor is 2, and the disc of 14
  // units becomes 28 pixels wide.
  painter.scale(pixels / 16.0, pixels / 16.0);
  painter.setPen(QPen(ColourOf(kind).darker(130), 0.8));
  painter.setBrush(ColourOf(kind));
  painter.drawEllipse(QRectF(1, 1, 14, 14));
  // After the disc, which would otherwise cover it.
  DrawGlyph(painter, kind);
  return pixmap;
}

// Drawn once at each size a list may ask for at the scales a screen has.
QIcon MakeMark(Kind kind) {
  // QIcon scales a pixmap down but not up, so the largest size here limits how big a mark can get.
  QIcon icon;
  for (const int pixels : {12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 44, 48, 56, 64})
    icon.addPixmap(DrawMark(kind, pixels));
  return icon;
}

const QIcon& MarkOf(Kind kind) {
  // Kept in the order of Kind. Pixmaps need the running QGuiApplication, so the marks are made at
  // the first call and not at program start.
  static const std::array<QIcon, 8> marks = {MakeMark(Kind::Ok),         MakeMark(Kind::Moved),
                                             MakeMark(Kind::Redirected), MakeMark(Kind::FrontPage),
                                             MakeMark(Kind::Blocked),    MakeMark(Kind::Broken),
                                             MakeMark(Kind::NotChecked), MakeMark(Kind::None)};
  return marks[static_cast<std::size_t>(kind)];
}

QString ElapsedText(std::chrono::milliseconds elapsed) {
  // 999 gives "999 ms", 1000 gives "1.0 s" and 12340 gives "12.3 s".
  if (elapsed.count() < 1000) return QStringLiteral("%1 ms").arg(elapsed.count());
  return QLocale(QLocale::English).toString(static_cast<double>(elapsed.count()) / 1000.0, 'f', 1) +
         QStringLiteral(" s");
}

}  // namespace

QIcon StateMark(check::LinkState state) { return MarkOf(KindOf(state)); }

QIcon NoMark() { return MarkOf(Kind::None); }

QString StateWords(check::LinkState state) {
  QString words = QString::fromLatin1(check::StateName(state));
  words.replace(u'-', u' ');
  return words;
}

QString ResultTip(const check::CheckResult& result) {
  QString tip = TextFromBytes(check::StateName(result.state));
  // A status of 0 stands for no HTTP answer to report, so the part is left out.
  if (result.status != 0) tip += QStringLiteral(", HTTP %1").arg(result.status);
  if (!result.explanation.empty()) tip += u'\n' + TextFromBytes(result.explanation);
  if (!result.finalUrl.empty())
    tip += QStringLiteral("\nFinal address: ") + TextFromBytes(result.finalUrl);
  tip += QStringLiteral("\nTook ") + ElapsedText(result.elapsed);
  return tip;
}

QVariant EntryMarkData(const CheckResults& results, const links::LinkList& list, int i, int role) {
  // Before there are results not even the empty mark is given, so the texts are not indented.
  if (results.empty()) return {};
  // Views ask for many roles for each line they paint; the others leave before the lookup.
  if (role != Qt::DecorationRole && role != Qt::ToolTipRole &&
      role != Qt::AccessibleDescriptionRole)
    return {};
  const check::CheckResult* result = results.OfEntry(list, i);
  // An undecided entry gets the blank mark to stay aligned, but no tooltip or description.
  if (result == nullptr) return role == Qt::DecorationRole ? QVariant(NoMark()) : QVariant();
  switch (role) {
    case Qt::DecorationRole:
      return StateMark(result->state);
    case Qt::ToolTipRole:
      return ResultTip(*result);
    // Only Qt::AccessibleDescriptionRole gets this far, as the test above lets just three roles
    // through.
    default:
      return StateWords(result->state);
  }
}

}  // namespace app
