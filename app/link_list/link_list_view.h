// ListBox1 as a list box shows its entries: each one whole on one line, never elided, and a
// horizontal extent as wide as the widest entry, so that scrolling right shows the end of every
// line. All rows take the height of one (uniform item sizes: the view measures no row for its
// layout); the width comes from the model, which follows the widest entry as entries come and go.
#pragma once

#include <QListView>

namespace app {

class LinkListView : public QListView {
  Q_OBJECT

 public:
  explicit LinkListView(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void updateGeometries() override;
};

}  // namespace app
