// What the import report and the check results windows lay out alike: their tree over a
// details pane, and the note that stands in for the tree while it is empty.
#pragma once

#include <QList>
#include <QString>

class QLabel;
class QSplitter;
class QWidget;

namespace app {

// tree over details, the two resizable but neither collapsible, the tree taking what the
// window grows by; sizes are the two heights it opens with.
QSplitter* TreeOverDetails(const QString& objectName, QWidget* tree, QWidget* details,
                           const QList<int>& sizes);

// Centred and wrapped, so that a narrowed window does not stay as wide as its one line;
// margin on every side.
QLabel* EmptyNote(const QString& text, int margin);

}  // namespace app
