// A character device or FIFO named as a save's target (/dev/null, a pipe made with mkfifo):
// there is no file to replace, so the bytes go to it in place, as a shell's `>` sends them,
// and what a failed save had written there is gone already.
#pragma once

#include <sys/stat.h>

#include <string>

namespace links {

// True for the targets a save writes in place.
bool IsStreamTarget(const struct stat& st);

class StreamTarget {
 public:
  // Holds no descriptor yet.
  StreamTarget() = default;
  ~StreamTarget();
  StreamTarget(const StreamTarget&) = delete;
  StreamTarget& operator=(const StreamTarget&) = delete;

  // Opens path, whose status was seen, for writing. A FIFO that no one reads is refused at
  // once (the window would wait for a reader without end), and so is a path that no longer
  // leads to the device or FIFO seen. Throws EInOutError.
  void Open(const std::string& path, const struct stat& seen);
  bool Opened() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }
  // Throws EInOutError where the close reports an error.
  void Close(const std::string& path);

 private:
  int m_fd = -1;
};

}  // namespace links
