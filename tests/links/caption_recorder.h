// A caption sink that keeps every text it was given, for tests to read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "links/captions.h"

namespace links::testing {

class CaptionRecorder : public StatusCaption {
 public:
  void SetCaption(std::string_view text) override { captions.emplace_back(text); }
  std::vector<std::string> captions;
};

}  // namespace links::testing
