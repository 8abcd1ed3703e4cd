// Making the windows' controls: each is named after its field, so tests find it by name.
#pragma once

#include <QKeySequence>
#include <QRect>
#include <QString>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace app {

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry,
                        QWidget* parent);

// A new item at the end of menu, with its shortcut where one is given.
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});

// "Copy" with Ctrl+C on widget alone, in its context menu; owned by owner.
QAction* AddCopyAction(QWidget* widget, const QString& name, QObject* owner);
// "Close" with Esc and Ctrl+W anywhere in window, which it closes.
QAction* AddCloseAction(QWidget* window, const QString& name);

}  // namespace app
