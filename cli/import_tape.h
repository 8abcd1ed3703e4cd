// What the old import told of one file, kept as it was told, so that the report's builder can
// be told it again afterwards: linkfang-collect keeps no import report, yet a file that gave
// the list nothing needs one to say truly why (cli/zero_yield_hint.h). It keeps what a report
// needs and no entry's bytes: a few bytes per anchor.
#pragma once

#include <cstdint>
#include <vector>

#include "links/step_sink.h"

namespace cli {

class ImportTape final : public links::ImportSink {
 public:
  void Started(int entriesBefore) override { m_entriesBefore = m_entriesAfter = entriesBefore; }
  void Opened(const links::FileIdentity& identity) override {
    m_identity = identity;
    m_opened = true;
  }
  void Reserve(int lines) override { m_lines = lines; }
  void LineScanned(int line) override { m_linesScanned = line; }
  void AnchorStep(int line, int opening, std::string_view, std::size_t,
                  links::StepOutcome outcome) override {
    m_steps.push_back({line, opening, false, false, outcome});
  }
  void ContinuationStep(int line, bool removed, std::string_view, std::size_t,
                        links::StepOutcome outcome) override {
    m_steps.push_back({line, 0, true, removed, outcome});
  }
  void Finished(int entriesAfter) override { m_entriesAfter = entriesAfter; }
  // A failed import is reported by its message; its tape is not played.
  void Failed(links::FailureCause, std::string_view, int entriesAfter) override {
    m_entriesAfter = entriesAfter;
  }

  // The list gained entries from the file.
  bool Gained() const { return m_entriesAfter > m_entriesBefore; }
  // Tells sink what the import told, in its order, as of an import that ran to its end. The
  // steps' entries come empty.
  void Play(links::ImportSink& sink) const;

 private:
  struct Step {
    int line;
    int opening;
    bool continuation;
    bool removed;
    links::StepOutcome outcome;
  };
  int m_entriesBefore = 0;
  int m_entriesAfter = 0;
  bool m_opened = false;
  links::FileIdentity m_identity{};
  int m_lines = 0;
  int m_linesScanned = 0;
  std::vector<Step> m_steps;
};

}  // namespace cli
