/*
 * Scales by measured over assumed text height, rounding to whole pixels: 20 against 16 turns 10
 * into 13.
 */
#include "app/widgets/design_scale.h"

#include <QFontMetrics>
#include <cmath>

namespace app {

DesignScale::DesignScale(const QFont& font, int designHeight)
    : m_factor(QFontMetrics(font).height() / static_cast<double>(designHeight)) {}

int DesignScale::operator()(int designPixels) const {
  return static_cast<int>(std::lround(designPixels * m_factor));
}

// Each number is rounded alone: at 1.25, left 2 and width 2 end at 6, though 4 scales to 5.
QRect DesignScale::Rect(int left, int top, int width, int height) const {
  return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QSize DesignScale::size(int width, int height) const {
  return QSize((*this)(width), (*this)(height));
}

}  // namespace app
