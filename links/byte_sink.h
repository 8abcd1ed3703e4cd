// Where a writer's bytes go: a file that is replaced only once it is written whole, or an
// open descriptor such as standard output. The writers produce the same bytes for either.
#pragma once

#include <string>
#include <string_view>

#include "links/output_file.h"

namespace links {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Throws EInOutError.
  virtual void Write(std::string_view bytes) = 0;
  // Every byte written has been handed on. Throws EInOutError.
  virtual void Commit() = 0;
};

// The bytes go to an OutputFile for target.
class OutputFileSink : public ByteSink {
 public:
  // Throws EInOutError as OutputFile does.
  explicit OutputFileSink(const std::string& target) : m_file(target) {}
  void Write(std::string_view bytes) override { m_file.Write(bytes); }
  void Commit() override { m_file.Commit(); }

 private:
  OutputFile m_file;
};

}  // namespace links
