// The one place where a row's reason is chosen: from the facts about one anchor, the first
// reason of the precedence (Reason's order) that applies.
#pragma once

#include <cstdint>
#include <optional>

#include "html/anchor_link.h"
#include "links/step_sink.h"
#include "report/file_report.h"

namespace report {

// What the scan did on the line an anchor stands on.
enum class LineStep : std::uint8_t {
  None,       // it made no anchor step there
  Elsewhere,  // its anchor step took another anchor of the line
  Here,       // its anchor step took this anchor
};

struct AnchorFacts {
  // The parser lists the anchor; false for an anchor step of the scan where it lists none.
  bool listed = true;
  // The scan read the anchor's first 16 bytes (an opening's length): they lie within the 255
  // bytes the line reader keeps of a line that the scan finished, before any 0x1A.
  bool read = false;
  // Its href begins with "http://" in either case.
  bool http = false;
  // Its start tag begins with one of the scan's four openings.
  bool opening = false;
  LineStep step = LineStep::None;
  // Where the scan took it (step Here, or not listed): what became of the entry it built, its
  // title completed where a continuation followed ...
  links::StepOutcome outcome = links::StepOutcome::Added;
  // ... and whether a title continuation later in the file removed that entry again.
  bool replaced = false;
  // The import failed on a full list at or before the anchor's line: the scan would have met
  // it (step and outcome then say how) but the list took nothing more.
  bool full = false;
};

// The row's reason; nothing for an anchor step the parser does not list whose entry the list
// did not keep (it gets no row).
std::optional<Reason> ChooseReason(const AnchorFacts& anchor);

// The row's reason of an anchor of a page read as HTML: what the import told of it, or, behind
// the anchor it ended on, what it would have been: for a full list the address's own refusal or
// Full; after any other failure Unread.
Reason ChooseHtmlReason(std::optional<html::HtmlOutcome> told, bool listFull,
                        const html::LinkAddress& address);

// Whether the reason says that the scan took the anchor and built an entry from it (short,
// duplicate, replaced, taken, taken-hidden).
bool TakenByScan(Reason reason);

}  // namespace report
