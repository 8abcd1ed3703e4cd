// Making the windows' controls: each is named after its field, so tests find it by name.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace app {

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry,
                        QWidget* parent);

}  // namespace app
