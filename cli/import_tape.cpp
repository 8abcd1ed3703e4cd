#include "cli/import_tape.h"

namespace cli {

// The lines' ends are told once, after the steps: the report reads only the last of them.
void ImportTape::Play(links::ImportSink& sink) const {
  sink.Started(m_entriesBefore);
  if (m_opened) sink.Opened(m_identity);
  sink.Reserve(m_lines);
  for (const Step& step : m_steps) {
    if (step.continuation)
      sink.ContinuationStep(step.line, step.removed, {}, 0, step.outcome);
    else
      sink.AnchorStep(step.line, step.opening, {}, 0, step.outcome);
  }
  sink.LineScanned(m_linesScanned);
  sink.Finished(m_entriesAfter);
}

}  // namespace cli
