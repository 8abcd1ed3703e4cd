// Collecting the links of one file read as HTML: every `a` element with an href, as the HTML
// parser sees it (anchor_parser.h), in any layout, in document order. Each gives an entry by
// the list's own rules (MakeEntry, FindEntry before AddEntry, a URL of at least 10 bytes, the
// list's 32767 entries), with its address and title as anchor_link.h makes them and its bytes
// as page_survey.h chooses them.
#pragma once

#include <string>
#include <string_view>

#include "html/anchor_link.h"
#include "html/import_control.h"
#include "html/page_survey.h"
#include "html/parse_budget.h"
#include "links/captions.h"
#include "links/errors.h"
#include "links/file_identity.h"
#include "links/import_lifecycle.h"
#include "links/link_list.h"

namespace html {

// What an HTML import does, told as it happens, in this order: Started, Opened, one Anchor per
// anchor of the page, then Finished or Failed. The import is the same with a sink or without.
class HtmlImportSink : public virtual links::ImportLifecycleSink {
 public:
  // Told once the list has done what it records; a Full anchor is told before the failure it
  // causes.
  virtual void Anchor(HtmlOutcome outcome) = 0;

 protected:
  ~HtmlImportSink() = default;
};

// The parser stopped before the page's end, where libxml2 would have spent memory or time
// out of proportion to it (parse_budget.h); the list keeps what the page gave up to there.
class EParseStopped : public links::Failure {
 public:
  explicit EParseStopped(const ParseStop& stop)
      : links::Failure(links::FailureCause::ParseStopped, "EParseStopped",
                       links::CauseText(links::FailureCause::ParseStopped) + StopText(stop)) {}
};

// How ImportHtml hands a page to the parser once surveyed; its report reads the page the same
// way, so that each anchor gives the same title again.
ParseOptions ImportParseOptions(const PageSurvey& page);

// Reads the file twice: once to count its lines and see its encoding, then through the
// parser. While the parser reads, the caption shows "<line> von <lines> lines - <found>" for
// the line the reading has reached; at the end the CountCaption. A failure ends the import
// where it happens and keeps what it had added. Throws EInOutError (the file cannot be opened
// or read: the list and the caption stay as they were), EOutOfResources when the list is full,
// EParseStopped, and std::bad_alloc.
// With a control, each read of the page first looks at its cancel, and throws ImportCancelled
// when it is set, and counts its bytes into bytesRead.
void ImportHtml(const std::string& fileName, links::LinkList& list, links::StatusCaption& caption,
                HtmlImportSink* sink = nullptr, ImportControl* control = nullptr);

}  // namespace html
