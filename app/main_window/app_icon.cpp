#include "app/main_window/app_icon.h"

#include <QImageReader>
#include <QPixmap>

// The icons are compiled into this static library, whose resource registration the linker
// would drop unless something calls it.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace app {
namespace {

// Read as the PNG it is: left to guess, the reader loads every image format plugin there is
// (and their libraries) to ask each one, which took longer than decoding all three sizes.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

// Decoded once. The title bar and task switcher need no more than 64 pixels; the larger
// sizes are installed for the desktop's menus only.
QIcon AppIcon() {
  static const QIcon icon = [] {
    InitIconResources();
    QIcon sizes;
    for (const int size : {32, 48, 64})
      sizes.addPixmap(ReadPng(QStringLiteral(":/icons/linkfang-%1.png").arg(size)));
    return sizes;
  }();
  return icon;
}

}  // namespace app
