// The main window's caption as the collection's status display. An import sets a caption for
// every line it reads, far more often than a screen can show them and at a cost per title
// change that would dominate the import; so the window shows the newest caption at most once
// per display frame, and flush() shows the last one when a command ends.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <string>

#include "links/captions.h"

class QWidget;

namespace app {

class WindowCaption : public QObject, public links::StatusCaption {
  Q_OBJECT

 public:
  explicit WindowCaption(QWidget& window);

  void SetCaption(std::string_view text) override;
  // Shows the newest caption if the window does not show it yet.
  void flush();

  static constexpr qint64 FrameMilliseconds = 16;

 signals:
  // Every caption set, whether the window showed it or not.
  void captionSet(const QString& text);

 private:
  void show();

  QWidget& m_window;
  std::string m_newest;
  bool m_shown = true;
  QElapsedTimer m_sinceShown;
};

// Shows the newest caption when it goes out of scope, however the command ends.
class CaptionFlush {
 public:
  explicit CaptionFlush(WindowCaption& caption) : m_caption(caption) {}
  ~CaptionFlush() { m_caption.flush(); }
  CaptionFlush(const CaptionFlush&) = delete;
  CaptionFlush& operator=(const CaptionFlush&) = delete;

 private:
  WindowCaption& m_caption;
};

}  // namespace app
