// The progress caption as the old import built it before the HTML import came, compiled apart
// as links/captions.cpp is, for the benchmark that sets today's beside it.
#pragma once

#include <string_view>

namespace bench {

class ProgressCaptionBefore {
 public:
  std::string_view Format(int line, int total, int found);

 private:
  char m_text[48];
};

}  // namespace bench
