// What the report of one imported file says: every anchor that an HTML parser sees in it, and
// why the import took it or not; the file's line ends and status. Only the words, no building:
// report/build_report.h builds it, report/choose_reason.cpp chooses every reason.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Why an anchor was or was not taken, in order of precedence: the first that applies is the
// row's reason.
enum class Reason : std::uint8_t {
  Unread,       // the scan never read it: its first 16 bytes (the length of an opening) do
                // not all lie within the first 255 bytes of its line, or it stands behind a
                // 0x1A, or on a line the scan did not finish (the import failed first)
  Scheme,       // its href does not begin with "http://" in either case (read as HTML: it is
                // no http:// or https:// address, as html::HtmlOutcome::Scheme says)
  Relative,     // read as HTML: a relative address, and no base to resolve it against
  Spelling,     // an http:// href written in none of the four openings the scan looks for
  Second,       // written in one of the openings, but the scan took another anchor of its line
  Short,        // the trimmed URL has fewer than 10 bytes
  Full,         // the list held 32767 entries when the import would have added it
  Duplicate,    // the list already held an equal entry (from this file or an earlier one)
  Replaced,     // taken, but a title continuation later in the file removed the entry again
  Taken,        // taken, and the list kept the entry
  TakenHidden,  // taken where the parser sees no link (a comment, a script, a style, a title,
                // a textarea)
};
inline constexpr int ReasonCount = 11;

// "unread", "scheme", "relative", "spelling", "second", "short", "full", "duplicate",
// "replaced", "taken", "taken-hidden".
std::string_view ReasonKeyword(Reason reason);

// The file on disk when the report was built, against the file the import read.
enum class FileStatus : std::uint8_t {
  Unchanged,  // same device, inode, size and modification time: the rows are shown
  Changed,    // another file or other contents now: no rows, the summary says so
  Vanished,   // it cannot be opened any more: no rows, the summary says so
  NotRead,    // the import never opened it (skipped, or it failed to open): no rows
};

enum class LineEnds : std::uint8_t {
  CrLf,   // every line end is CR LF
  Cr,     // every line end is a CR alone
  Lf,     // no CR, but LF: the line reader reads the file as one line
  Mixed,  // CR LF and CR alone both occur
  None,   // neither CR nor LF (up to the end or the 0x1A)
};

// "CR LF", "CR alone", "LF alone", "mixed", "none".
std::string_view LineEndsText(LineEnds ends);

struct ReportRow {
  int line = 0;  // as the line reader counts lines, from 1 (a row behind a 0x1A: the line it
                 // would be on)
  Reason reason = Reason::Unread;
  // The href's bytes as written in the file, not entity-decoded, cut at MaxRowHrefLength. For a
  // taken-hidden row: the address as the scan read it, up to its closing quote.
  std::string href;
  // The link text: for a row the scan took (short, duplicate, replaced, taken, taken-hidden) the
  // entry's title; otherwise the text the parser sees inside the element, character references
  // decoded (a character above U+00FF as "?"), white space collapsed, cut at MaxRowTextLength.
  std::string text;
  // Byte offsets in the file: the element's "<", and the href's first byte with its length
  // (the length is 0 where the tag's bytes do not show the href the parser read; href then
  // holds the parser's reading).
  std::uint64_t offset = 0;
  std::uint64_t hrefOffset = 0;
  std::uint64_t hrefLength = 0;
  // Bytes of the href behind the MaxRowHrefLength kept in href; 0 where it is whole.
  std::uint64_t hrefCut = 0;
};
inline constexpr std::size_t MaxRowHrefLength = 2048;
inline constexpr std::size_t MaxRowTextLength = 100;
// A report holds at most this many rows: eight times the entries a list can hold, and some
// 40 MiB; a page of more anchors is reported up to there.
inline constexpr std::size_t MaxReportRows = 1 << 18;

struct FileReport {
  std::string path;
  // "12 entries added" (entries the import added and kept, i.e. taken + taken-hidden rows; for
  // a file that is no longer as it was, the list's net gain from the import), or
  // the failure's message ("Datei nicht gefunden"; with ", after 3 entries added" where it had
  // added some), or "not imported: the path holds no upper-case HTM".
  std::string outcome;
  FileStatus status = FileStatus::NotRead;
  // The rest is valid only when status is Unchanged.
  LineEnds lineEnds = LineEnds::None;
  std::int64_t lineCount = 0;             // as the line reader counts; may pass 32767
  bool endMark = false;                   // a 0x1A ended the reading
  std::array<int, ReasonCount> counts{};  // rows per reason, indexed by Reason
  int earlierRemoved = 0;  // entries of earlier files that a title continuation here removed
  int unreadHttp = 0;      // unread rows whose href begins with http:// in either case
  int httpsAnchors = 0;    // anchors whose href begins with https:// in either case
  // Anchors the old import did not take that reading the page as HTML would: an http:// or
  // https:// address, or a relative one the page's base resolves (0 for a page read as HTML).
  int htmlTakes = 0;
  bool utf16 = false;       // the page begins with a UTF-16 byte order mark
  bool readAsHtml = false;  // the import read it as HTML: lines end at LF, CR LF or CR
  // One line for the user, always set: for an Unchanged file "212 anchors: 0 taken, 211 unread,
  // 1 scheme" (the parser's anchors; "taken" always, then each other reason with a count above
  // 0, in the order of precedence; "; 2 entries of earlier files removed" where that applies);
  // otherwise what happened ("the file changed since the import", "the file is gone", the
  // outcome).
  std::string summary;
  // Why the rows end before the file does, or empty: "past line 32768, the last an import
  // reads, at byte 32768", "more than 262144 anchors at byte 9437184", or where the HTML parser
  // stopped (html::StopText). The summary ends with "; report stopped: " and this.
  std::string stopped;
  // At most one line of advice, or empty: LF-only line ends, mostly https:// anchors, a skipped
  // drop.
  std::string hint;
  // In file order; taken-hidden rows stand at their place in the file too.
  std::vector<ReportRow> rows;
};

}  // namespace report
