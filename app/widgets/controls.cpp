/*
 * Builds named buttons, menu items and shortcut actions. Each result belongs to the parent, menu,
 * owner or window passed in, so callers merely borrow the pointer.
 */
#include "app/widgets/controls.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace app {

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry,
                        QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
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

QAction* AddCopyAction(QWidget* widget, const QString& name, QObject* owner) {
  auto* copy = new QAction(QStringLiteral("Copy"), owner);
  copy->setObjectName(name);
  copy->setShortcut(QKeySequence::Copy);
  // Fires only while widget itself has the focus, so several widgets in one window can each have
  // their own Ctrl+C without ambiguity.
  copy->setShortcutContext(Qt::WidgetShortcut);
  // owner settles only the lifetime; the shortcut works because the action is added to widget.
  widget->addAction(copy);
  return copy;
}

QAction* AddCloseAction(QWidget* window, const QString& name) {
  auto* close = new QAction(QStringLiteral("Close"), window);
  close->setObjectName(name);
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  close->setShortcutContext(Qt::WindowShortcut);
  window->addAction(close);
  // close() sends a close event, which the window may still refuse.
  QObject::connect(close, &QAction::triggered, window, &QWidget::close);
  return close;
}

}  // namespace app
