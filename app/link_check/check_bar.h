// While a check runs: a bar that fills as its addresses are decided, with the count in it
// ("412 of 2,000 checked"), and Cancel. It stands in the right-hand corner of the menu bar, where
// the main window, whose size is fixed, has room that neither the list nor the notice needs.
#pragma once

#include <QWidget>

class QAction;
class QProgressBar;
class QToolButton;

namespace app {

// "412 of 2,000 checked", the numbers grouped in threes as the window's English texts are.
QString CheckedText(int decided, int total);

class CheckBar : public QWidget {
  Q_OBJECT

 public:
  // cancel: the Links menu's "Cancel Check", which the button triggers.
  explicit CheckBar(QAction& cancel, QWidget* parent = nullptr);

  // A check of total addresses starts: the bar as wide as its largest count needs.
  void Start(int total);
  void ShowProgress(int decided, int total);

  QProgressBar* checkProgress;  // its text the count
  QToolButton* cancelCheck;     // "Cancel"
};

}  // namespace app
