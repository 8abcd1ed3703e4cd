// A writer's bytes kept in memory, for comparing what a save would put in a file.
#pragma once

#include <string>
#include <string_view>

#include "links/byte_sink.h"

namespace links::testing {

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { written.append(bytes); }
  void Commit() override { committed = true; }
  std::string written;
  bool committed = false;
};

}  // namespace links::testing
