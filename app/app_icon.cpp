#include "app/app_icon.h"

// The icons are compiled into this static library, whose resource registration the linker
// would drop unless something calls it.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace app {

// Decoded once. The title bar and task switcher need no more than 64 pixels; the larger
// sizes are installed for the desktop's menus only.
QIcon AppIcon() {
  static const QIcon icon = [] {
    initIconResources();
    QIcon sizes;
    for (const int size : {32, 48, 64})
      sizes.addFile(QStringLiteral(":/icons/linkfang-%1.png").arg(size), QSize(size, size));
    return sizes;
  }();
  return icon;
}

}  // namespace app
