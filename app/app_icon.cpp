#include "app/app_icon.h"

// The icons are compiled into this static library, whose resource registration the linker
// would drop unless something calls it.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace app {

QIcon AppIcon() {
  initIconResources();
  QIcon icon;
  for (const int size : {32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/linkfang-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace app
