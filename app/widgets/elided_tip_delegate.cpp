#include "app/widgets/elided_tip_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace app {

bool ElidedTipDelegate::IsElided(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (cell.text.isEmpty()) return false;
  const QWidget* widget = cell.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The style draws the text inside this rectangle, less a margin on either side.
  const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return QFontMetrics(cell.font).horizontalAdvance(cell.text) > text.width() - 2 * margin;
}

bool ElidedTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  if (!IsElided(option, index)) {
    QToolTip::hideText();
    return true;
  }
  // As rich text the tooltip wraps its lines instead of running across the screen.
  const QString whole = index.data(Qt::DisplayRole).toString();
  QToolTip::showText(event->globalPos(),
                     QStringLiteral("<p>") + whole.toHtmlEscaped() + QStringLiteral("</p>"),
                     view->viewport(), option.rect);
  return true;
}

}  // namespace app
