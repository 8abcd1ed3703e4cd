// Bytes written to a file descriptor that is already open and stays open, such as standard
// output. There is no temporary file: what a failed write had handed on stays handed on.
#pragma once

#include <string>
#include <string_view>

#include "links/byte_sink.h"

namespace links {

class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd);

  // Throws EInOutError: a closed pipe, a full disk, a descriptor that is not open for
  // writing. A short write is carried on where it stopped, as a pipe may take part.
  void Write(std::string_view bytes) override;
  // Writes what is buffered. Throws EInOutError.
  void Commit() override;

 private:
  void flush();

  int m_fd;
  std::string m_buffer;
};

}  // namespace links
