#include "report/choose_reason.h"

namespace report {

std::optional<Reason> ChooseReason(const AnchorFacts& anchor) {
  const bool kept = anchor.outcome == links::StepOutcome::Added && !anchor.replaced;
  // Where the parser sees no anchor, only an entry the list kept is worth a row.
  if (!anchor.listed) return kept ? std::optional(Reason::TakenHidden) : std::nullopt;
  if (!anchor.read) return Reason::Unread;
  if (!anchor.http) return Reason::Scheme;
  if (!anchor.opening) return Reason::Spelling;
  // An opening the scan read always gives its line a step; none means the scan stopped there.
  if (anchor.step == LineStep::None) return Reason::Unread;
  if (anchor.step == LineStep::Elsewhere) return Reason::Second;
  if (anchor.outcome == links::StepOutcome::Short) return Reason::Short;
  // Past the failure nothing was looked up: a full list outranks a duplicate.
  if (anchor.full) return Reason::Full;
  switch (anchor.outcome) {
    case links::StepOutcome::Short:
      return Reason::Short;
    case links::StepOutcome::Duplicate:
      return Reason::Duplicate;
    case links::StepOutcome::Added:
      break;
  }
  return anchor.replaced ? Reason::Replaced : Reason::Taken;
}

Reason ChooseHtmlReason(std::optional<html::HtmlOutcome> told, bool listFull,
                        const html::LinkAddress& address) {
  if (!told) {
    if (!listFull) return Reason::Unread;
    told = address.usable ? html::HtmlOutcome::Full : address.refusal;
  }
  switch (*told) {
    case html::HtmlOutcome::Scheme:
      return Reason::Scheme;
    case html::HtmlOutcome::Relative:
      return Reason::Relative;
    case html::HtmlOutcome::Short:
      return Reason::Short;
    case html::HtmlOutcome::Full:
      return Reason::Full;
    case html::HtmlOutcome::Duplicate:
      return Reason::Duplicate;
    case html::HtmlOutcome::Taken:
      break;
  }
  return Reason::Taken;
}

bool TakenByScan(Reason reason) {
  switch (reason) {
    case Reason::Unread:
    case Reason::Scheme:
    case Reason::Relative:
    case Reason::Spelling:
    case Reason::Second:
    case Reason::Full:
      return false;
    case Reason::Short:
    case Reason::Duplicate:
    case Reason::Replaced:
    case Reason::Taken:
    case Reason::TakenHidden:
      break;
  }
  return true;
}

}  // namespace report
