/*
 * Stores and signals each caption, but leaves one that comes less than 16 ms after the last title
 * change for flush() or a newer caption.
 */
#include "app/window_caption.h"

#include <QMetaMethod>
#include <QWidget>

namespace app {

WindowCaption::WindowCaption(QWidget& window) : QObject(&window), m_window(window) {}

void WindowCaption::SetCaption(std::string_view text) {
  m_newest.assign(text);
  m_shown = false;
  // Looked up once; the text is converted for the signal only if something is connected.
  static const QMetaMethod signal = QMetaMethod::fromSignal(&WindowCaption::captionSet);
  if (isSignalConnected(signal)) emit captionSet(QString::fromUtf8(text.data(), text.size()));
  if (m_sinceShown.isValid() && m_sinceShown.elapsed() < FrameMilliseconds) return;
  show();
}

void WindowCaption::flush() {
  if (!m_shown) show();
}

void WindowCaption::show() {
  m_window.setWindowTitle(
      QString::fromUtf8(m_newest.data(), static_cast<qsizetype>(m_newest.size())));
  m_shown = true;
  m_sinceShown.start();
}

}  // namespace app
