// The program's icon, for the windows and the minimized program.
#pragma once

#include <QIcon>

namespace app {

QIcon AppIcon();

}  // namespace app
