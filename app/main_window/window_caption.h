// The main window's caption as the collection's status display. An import sets a caption for
// every line it reads, far more often than a screen can show them and at a cost per title
// change that would dominate the import; so the window shows the newest caption about once
// per display frame, and Flush() shows the last one when a command ends. A line's progress
// costs a look at a coarse clock, read from memory the kernel keeps; its text is made only
// for a caption that is shown or listened for.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>

#include "links/captions.h"

class QWidget;

namespace app {

class WindowCaption : public QObject, public links::StatusCaption {
  Q_OBJECT

 public:
  explicit WindowCaption(QWidget& window);

  void SetCaption(std::string_view text) override;
  // Formats the line's caption only when the window is due to show it or someone listens.
  void SetProgress(int line, int total, int found) override;
  // Shows the newest caption if the window does not show it yet.
  void Flush();

  static constexpr std::int64_t FrameMilliseconds = 16;

 signals:
  // Every caption set, whether the window showed it or not.
  void CaptionSet(const QString& text);

 protected:
  void connectNotify(const QMetaMethod& signal) override;
  void disconnectNotify(const QMetaMethod& signal) override;

 private:
  void Show();

  QWidget& m_window;
  std::string m_newest;
  links::PendingProgress m_progress;  // newer than m_newest while pending
  bool m_shown = true;
  std::int64_t m_shownAt;  // milliseconds on the caption clock
  // Connections to captionSet; the text becomes a QString only for someone who listens.
  int m_listeners = 0;
};

// Shows the newest caption when it goes out of scope, however the command ends.
class CaptionFlush {
 public:
  explicit CaptionFlush(WindowCaption& caption) : m_caption(caption) {}
  ~CaptionFlush() { m_caption.Flush(); }
  CaptionFlush(const CaptionFlush&) = delete;
  CaptionFlush& operator=(const CaptionFlush&) = delete;

 private:
  WindowCaption& m_caption;
};

}  // namespace app
