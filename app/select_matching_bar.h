// Edit > "Select Matching ...": a small window that stays beside the main window while the user
// types, tells the main window each text as it changes, and shows how many entries the text
// selected. Return or Esc closes it; either way the main window gets the keys back.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace app {

class SelectMatchingBar : public QDialog {
  Q_OBJECT

 public:
  explicit SelectMatchingBar(QWidget* owner);

  // Shows the bar under the window of list, level with list, in front, the text chosen for
  // typing over.
  void showUnder(const QWidget& list);
  // "3 selected"
  void setCount(int count);

  QLineEdit* matchText;
  QLabel* matchCount;

 signals:
  // The text as the user typed it, after every change.
  void textEdited(const QString& text);
};

}  // namespace app
