// A short message in the main window's free space below the Kill button, for what the user
// should know without being asked anything: after an import that took nothing, "No links
// taken from xslt.html (180 anchors)" with a "Show report" button. It takes no focus, blocks
// no key and needs no answer; it goes when its time is up, when clear() is called (the next
// command), or when another message replaces it: one message at a time.
//
// Any command may use it for a line of state that the caption, which always shows the count,
// cannot carry, e.g. "3 selected": Post(text) with no action and no lifetime, and post the
// next state or clear() when it changes. The area holds three or four short lines of the
// window's font; a longer text is set smaller, down to seven tenths of it, and only then cut
// (its tooltip then holds it whole).
#pragma once

#include <QFrame>
#include <QString>
#include <chrono>

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace app {

class NoticeArea : public QFrame {
  Q_OBJECT

 public:
  // geometry: where it stands in parent, which it never resizes; hidden until a post.
  NoticeArea(const QRect& geometry, QWidget* parent);

  // Shows text, with a button that triggers action (its text the button's, its tooltip the
  // button's) where one is given; lifetime 0 keeps it until it is cleared or replaced.
  void Post(const QString& text, QAction* action = nullptr,
            std::chrono::milliseconds lifetime = std::chrono::milliseconds(0));
  void clear();

  // What it shows; empty while hidden.
  QString Text() const;
  // part (a file name) cut in its middle to fit on one line of the area.
  QString Fitted(const QString& part) const;

  QLabel* noticeText;
  QPushButton* noticeButton;

 private:
  void FitText();

  QTimer* m_lifetime;
  QAction* m_action = nullptr;
};

}  // namespace app
