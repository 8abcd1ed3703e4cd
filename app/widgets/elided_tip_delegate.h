// Draws cells as Qt does, and gives a cell whose text the column cuts short its whole text as
// a tooltip, wrapped into lines of a readable length; a cell that shows its text whole has no
// tooltip.
#pragma once

#include <QStyledItemDelegate>

namespace app {

class ElidedTipDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Whether the text of index, drawn in option's rectangle, is cut short.
  bool IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace app
