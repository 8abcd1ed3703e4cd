#include "app/main_window/window_caption.h"

#include <time.h>

#include <QMetaMethod>
#include <QWidget>

namespace app {
namespace {

// The precise monotonic clock costs some twenty nanoseconds a reading, a tenth of what a line
// of the import costs; the coarse one a few, and its ticks of a few milliseconds leave the
// caption's pace as a person sees it. A kernel whose coarse ticks are long gets the precise one.
clockid_t CaptionClock() {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC_COARSE, &resolution) == 0 && resolution.tv_sec == 0 &&
      resolution.tv_nsec <= 5'000'000)
    return CLOCK_MONOTONIC_COARSE;
  return CLOCK_MONOTONIC;
}

std::int64_t NowMilliseconds() {
  static const clockid_t clock = CaptionClock();
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool IsCaptionSet(const QMetaMethod& signal) {
  return signal == QMetaMethod::fromSignal(&WindowCaption::CaptionSet);
}

}  // namespace

WindowCaption::WindowCaption(QWidget& window)
    : QObject(&window), m_window(window), m_shownAt(NowMilliseconds() - FrameMilliseconds) {}

void WindowCaption::SetCaption(std::string_view text) {
  m_newest.assign(text);
  m_progress.Drop();
  m_shown = false;
  if (m_listeners > 0) emit CaptionSet(QString::fromUtf8(text.data(), text.size()));
  if (NowMilliseconds() - m_shownAt < FrameMilliseconds) return;
  Show();
}

void WindowCaption::SetProgress(int line, int total, int found) {
  if (m_listeners > 0 || NowMilliseconds() - m_shownAt >= FrameMilliseconds)
    return StatusCaption::SetProgress(line, total, found);
  m_progress.Set(line, total, found);
  m_shown = false;
}

void WindowCaption::Flush() {
  if (!m_shown) Show();
}

void WindowCaption::Show() {
  m_progress.FormatInto(m_newest);
  m_window.setWindowTitle(
      QString::fromUtf8(m_newest.data(), static_cast<qsizetype>(m_newest.size())));
  m_shown = true;
  m_shownAt = NowMilliseconds();
}

void WindowCaption::connectNotify(const QMetaMethod& signal) {
  if (IsCaptionSet(signal)) ++m_listeners;
}

// A connection that ends unannounced (when all are cut at once) leaves the count high, which
// costs only the texts no one reads.
void WindowCaption::disconnectNotify(const QMetaMethod& signal) {
  if (IsCaptionSet(signal) && m_listeners > 0) --m_listeners;
}

}  // namespace app
