// Edit > "Select Matching ...": a find bar at the foot of the list, inside the main window, as
// KDE's programs have them. It tells the main window each text as it changes and shows how many
// entries the text selected; the field takes the palette's negative tint while a text selects
// none. Return, Esc or its close button closes it, the selection kept; the list then gets its
// room and the keys back.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QRect>

class QLabel;
class QLineEdit;
class QToolButton;

namespace app {

// The tint of a field whose text finds nothing: the palette's base mixed with the red that
// desktop colour schemes use for errors, so that it reads on light and dark schemes alike.
QColor NegativeTint(const QPalette& palette);

class SelectMatchingBar : public QFrame {
  Q_OBJECT

 public:
  explicit SelectMatchingBar(QWidget* parent);

  // Shows the bar across the foot of list, which gives up the bar's height while it shows (the
  // window's client area is fixed); the text is chosen for typing over.
  void ShowUnder(QWidget& list);
  // Hides the bar and gives the list its room back; Closed() follows.
  void close();
  // "3 selected", and the tint when a text selects nothing.
  void SetCount(int count);

  QLineEdit* matchText;
  QLabel* matchCount;
  QToolButton* closeButton;

 signals:
  // The text as the user typed it, after every change.
  void TextEdited(const QString& text);
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_list;
  QRect m_listRoom;
};

}  // namespace app
