// Bytes written to a file descriptor that is already open and stays open, such as standard
// output. There is no temporary file: what a failed write had handed on stays handed on.
// While the sink lives, a write past the file-size limit (standard output redirected to a
// file under `ulimit -f`) fails as a full disk instead of killing the process, as a save does.
#pragma once

#include <string>
#include <string_view>

#include "links/byte_sink.h"
#include "links/save_signals.h"

namespace links {

class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd);

  // Throws EInOutError: a closed pipe, a full disk, a descriptor that is not open for
  // writing. A short write is carried on where it stopped, as a pipe may take part.
  void Write(std::string_view bytes) override;
  // Writes what is buffered. Throws EInOutError.
  void Commit() override;
  // True once a write has failed because the descriptor is a pipe whose reader has gone
  // (EPIPE), which a program in a pipeline takes as its cue to end quietly.
  bool ReaderGone() const { return m_readerGone; }

 private:
  void Flush();

  // Nothing is published, so the other signals behave as they did; only SIGXFSZ and SIGPIPE
  // are ignored.
  SaveSignals m_signals;
  int m_fd;
  std::string m_buffer;
  bool m_readerGone = false;
};

}  // namespace links
