/*
 * Creates named buttons and menu items; the parent or menu passed in owns the result, so callers
 * never delete it.
 */
#include "app/controls.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace app {

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry,
                        QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Fixed in the parent's coordinates; the caller has already scaled it.
  button->setGeometry(geometry);
  return button;
}

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace app
