#include "report/report_rows.h"

#include <algorithm>
#include <string_view>

#include "html/anchor_link.h"
#include "html/tag_href.h"
#include "links/anchor_scanner.h"
#include "links/entry.h"
#include "links/line_reader.h"

namespace report {
namespace {

bool StartsFolded(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerPrefix[i]) return false;
  }
  return true;
}

// The address as a browser takes it: without the blanks around it.
std::string_view Trimmed(std::string_view href) {
  const auto first = href.find_first_not_of(" \t\n\r\f");
  if (first == std::string_view::npos) return {};
  return href.substr(first, href.find_last_not_of(" \t\n\r\f") - first + 1);
}

bool IsOpening(std::string_view tag) {
  const auto head = tag.substr(0, links::OpeningLength);
  return std::find(links::AnchorOpenings.begin(), links::AnchorOpenings.end(), head) !=
         links::AnchorOpenings.end();
}

// The address of a taken-hidden row, read again from the file. It lies within the bytes the
// line reader keeps of a line, so the array holds it; glibc's fortified pread checks that.
void ReadHref(links::InputFile& file, const ScannedAnchor& at, std::string& href) {
  char bytes[links::MaxLineLength];
  const std::size_t n = file.ReadAt(at.hrefOffset, bytes, at.hrefLength);
  href.assign(bytes, n);
}

int LineNumber(std::int64_t line) {
  return static_cast<int>(std::min<std::int64_t>(line, INT32_MAX));
}

}  // namespace

void SetRowHref(ReportRow& row, const html::ParsedAnchor& anchor) {
  if (const auto span = html::FindHref(anchor.tag)) {
    row.href.assign(anchor.tag, span->offset, std::min(span->length, MaxRowHrefLength));
    row.hrefOffset = anchor.offset + span->offset;
    row.hrefLength = row.href.size();
    row.hrefCut = span->length - row.href.size();
  } else {
    // Not found in the tag as written: the parser's reading is all there is.
    row.href.assign(anchor.href, 0, MaxRowHrefLength);
    row.hrefOffset = anchor.offset;
    row.hrefLength = 0;
    row.hrefCut = anchor.href.size() - row.href.size();
  }
}

ReportRows::ReportRows(const ImportRecord& record, const FileLines& lines, const Rescan& rescan,
                       const StepFates& fates, links::InputFile& file, RowSink& sink)
    : m_record(record),
      m_lines(lines),
      m_rescan(rescan),
      m_fates(fates),
      m_file(file),
      m_sink(sink),
      m_met(rescan.anchors.size(), false),
      m_listFull(record.FailedOnFullList()) {}

const ReportRows::UnscannedStep& ReportRows::WouldScan(std::int64_t line) const {
  if (m_unscanned.line == line) return m_unscanned;
  m_unscanned = {line, UINT64_MAX, false};
  char bytes[links::MaxLineLength];
  const std::uint64_t start = m_lines.LineStart(line);
  std::string_view text(bytes, m_file.ReadAt(start, bytes, sizeof bytes));
  text = text.substr(0, std::min(text.find_first_of("\r\x1A"), text.size()));
  for (const auto opening : links::AnchorOpenings) {
    const auto at = text.find(opening);
    if (at == std::string_view::npos) continue;
    auto rest = text.substr(at + links::OpeningSchemeOffset);
    const auto quote = rest.find('"');
    rest = quote == std::string_view::npos ? std::string_view{} : rest.substr(0, quote);
    m_unscanned.offset = start + at;
    m_unscanned.shortURL = links::TrimURL(rest).size() < 10;
    break;
  }
  return m_unscanned;
}

std::optional<std::size_t> ReportRows::StepOn(std::int64_t line) const {
  const auto& steps = m_rescan.anchors;
  if (m_passed < steps.size() && steps[m_passed].line == line) return m_passed;
  if (m_passed > 0 && steps[m_passed - 1].line == line) return m_passed - 1;
  return std::nullopt;
}

AnchorFacts ReportRows::FactsOfStep(std::size_t step) const {
  AnchorFacts facts;
  facts.outcome = m_fates.anchors[step].outcome;
  facts.replaced = m_fates.anchors[step].replaced;
  return facts;
}

AnchorFacts ReportRows::FactsOf(const html::ParsedAnchor& anchor, const LinePlace& place) const {
  const auto& mark = m_lines.EndMark();
  const auto step = StepOn(place.line);
  AnchorFacts facts = step ? FactsOfStep(*step) : AnchorFacts{};
  facts.listed = true;
  // The line reader keeps 255 bytes of a line: an opening it cuts is one it never read whole.
  const bool unscanned = place.line > m_record.LinesScanned();
  facts.read = !(mark && anchor.offset >= *mark) &&
               place.column + links::OpeningLength <= links::MaxLineLength &&
               (!unscanned || m_listFull);
  facts.http = StartsFolded(Trimmed(anchor.href), "http://");
  facts.opening = IsOpening(anchor.tag);
  if (step)
    facts.step =
        m_rescan.anchors[*step].offset == anchor.offset ? LineStep::Here : LineStep::Elsewhere;
  if (unscanned && m_listFull && facts.read && facts.http && facts.opening) {
    const auto& would = WouldScan(place.line);
    facts.full = true;
    facts.step = would.offset == anchor.offset ? LineStep::Here : LineStep::Elsewhere;
    facts.outcome = would.shortURL ? links::StepOutcome::Short : links::StepOutcome::Added;
  }
  return facts;
}

// ChooseReason gives every anchor the parser lists a reason.
Reason ReportRows::ReasonOf(const AnchorFacts& facts) const { return ChooseReason(facts).value(); }

// The parser asks for the text of an anchor before it hands the anchor over; the judgement
// made for the question stands for the row.
const ReportRows::Judged& ReportRows::Judge(const html::ParsedAnchor& anchor) {
  if (m_judged && m_judged->offset == anchor.offset) return *m_judged;
  HiddenBefore(anchor.offset);
  const LinePlace place = m_lines.PlaceOf(anchor.offset);
  const auto facts = FactsOf(anchor, place);
  return m_judged.emplace(Judged{anchor.offset, place, facts, ReasonOf(facts)});
}

bool ReportRows::WantsText(const html::ParsedAnchor& anchor) {
  return !TakenByScan(Judge(anchor).reason);
}

void ReportRows::Add(const html::ParsedAnchor& anchor) {
  const auto [offset, place, facts, reason] = Judge(anchor);
  m_judged.reset();
  m_row.line = LineNumber(place.line);
  m_row.reason = reason;
  m_row.offset = anchor.offset;
  SetRowHref(m_row, anchor);
  // Behind a failure on a full list the scan made no step: such a row shows the parser's text.
  const auto recorded = StepOn(place.line);
  if (recorded && facts.step == LineStep::Here && TakenByScan(reason)) {
    const auto step = *recorded;
    m_met[step] = true;
    m_row.text = EntryTitle(step);
  } else {
    m_row.text = anchor.text;
  }
  if (StartsFolded(Trimmed(anchor.href), "https://")) ++m_https;
  // Behind a full list the HTML import would meet the same full list. (The report reads the
  // bytes as ISO-8859-1.)
  if (!TakenByScan(reason) && reason != Reason::Full &&
      html::AddressOf(anchor, html::TextBytes::Latin1).usable)
    ++m_htmlTakes;
  m_rowHttp = facts.http;
  SendRow();
  m_rowHttp = false;
}

void ReportRows::Finish(std::uint64_t rowsEnd) { HiddenBefore(rowsEnd); }

void ReportRows::HiddenBefore(std::uint64_t offset) {
  const auto& steps = m_rescan.anchors;
  for (; m_passed < steps.size() && steps[m_passed].offset < offset; ++m_passed) {
    if (m_met[m_passed]) continue;
    auto facts = FactsOfStep(m_passed);
    facts.listed = false;
    if (const auto reason = ChooseReason(facts)) HiddenRow(m_passed, *reason);
  }
}

std::string_view ReportRows::EntryTitle(std::size_t step) const {
  const auto& fate = m_fates.anchors[step];
  return links::EntryTitle(fate.entry, fate.titleLength);
}

void ReportRows::HiddenRow(std::size_t step, Reason reason) {
  const auto& at = m_rescan.anchors[step];
  m_row.line = at.line;
  m_row.reason = reason;
  m_row.offset = at.offset;
  m_row.text = EntryTitle(step);
  ReadHref(m_file, at, m_row.href);
  m_row.hrefOffset = at.hrefOffset;
  m_row.hrefLength = m_row.href.size();
  m_row.hrefCut = 0;
  SendRow();
}

void ReportRows::SendRow() {
  if (m_made == MaxReportRows) {
    if (!m_firstLeftOut) m_firstLeftOut = m_row.offset;
    return;
  }
  ++m_made;
  if (m_row.reason == Reason::Unread && m_rowHttp) ++m_unreadHttp;
  ++m_counts[static_cast<std::size_t>(m_row.reason)];
  m_sink.Row(m_row);
}

}  // namespace report
