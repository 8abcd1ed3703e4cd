// The windows are laid out in design pixels for a font of a given text height; on a screen
// whose font measures otherwise every position and size grows or shrinks by the same ratio.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace app {

class DesignScale {
 public:
  // designHeight: the text height the design pixels assume.
  DesignScale(const QFont& font, int designHeight);

  int operator()(int designPixels) const;
  QRect Rect(int left, int top, int width, int height) const;
  QSize size(int width, int height) const;

 private:
  double m_factor;
};

}  // namespace app
