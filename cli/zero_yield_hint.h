// A file that gives the list nothing usually holds links the import's old rules pass over (LF
// line ends, https://). linkfang-collect then says so on standard error and points to the
// report; a file that gave entries costs nothing extra.
#pragma once

#include <string>
#include <string_view>

#include "links/step_sink.h"

namespace cli {

// Told what the import of one file does, it counts the anchors the scan took whose entry the
// list then added or already held. A file with none gave the scan nothing.
class TakenAnchors : public links::ImportSink {
 public:
  void AnchorStep(int, int, std::string_view, std::size_t, links::StepOutcome outcome) override {
    if (outcome != links::StepOutcome::Short) ++m_count;
  }
  void ContinuationStep(int, bool, std::string_view, std::size_t, links::StepOutcome) override {}
  void Started(int) override {}
  void Opened(const links::FileIdentity&) override {}
  void Reserve(int) override {}
  void LineScanned(int) override {}
  void Finished(int) override {}
  void Failed(std::string_view, int) override {}
  int Count() const { return m_count; }

 private:
  int m_count = 0;
};

// For a file whose import took no entry: the line (with its line end) that names the file,
// the anchors an HTML parser sees in it, --report and --html; empty when the parser sees none,
// the file cannot be read again or the parser cannot be loaded (cli/load_pages_module.h),
// since the hint only adds to what the run already did.
std::string ZeroYieldHint(const std::string& path);

}  // namespace cli
