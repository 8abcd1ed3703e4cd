#include "app/link_list/link_list_view.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "app/link_list/link_list_model.h"

namespace app {
namespace {

// Every row is as wide as the widest entry's line, so the view's extent fits it.
class WholeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const auto* links = qobject_cast<const LinkListModel*>(index.model())) {
      // The style draws the text this far in from either side of the row.
      const QStyle* style = option.widget ? option.widget->style() : nullptr;
      const int margin =
          style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1 : 0;
      // A check's mark stands before the text, a margin apart.
      const int mark =
          index.data(Qt::DecorationRole).isValid() ? option.decorationSize.width() + margin : 0;
      size.setWidth(links->WidestEntryWidth() + 2 * margin + mark);
    }
    return size;
  }
};

}  // namespace

LinkListView::LinkListView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);
  setItemDelegate(new WholeLineDelegate(this));
}

void LinkListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    if (auto* links = qobject_cast<LinkListModel*>(model())) links->SetFont(font());
  }
  QListView::changeEvent(event);
}

// Qt steps the scroll bar's arrows by a whole row's width, which is the widest line: one
// click would jump from one end to the other.
void LinkListView::updateGeometries() {
  QListView::updateGeometries();
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 3);
}

}  // namespace app
