#include "report/report_rows.h"

#include <algorithm>
#include <string_view>

#include "links/anchor_scanner.h"
#include "links/entry.h"
#include "links/line_reader.h"
#include "html/tag_href.h"

namespace report {
namespace {

bool startsFolded(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerPrefix[i]) return false;
  }
  return true;
}

// The address as a browser takes it: without the blanks around it.
std::string_view trimmed(std::string_view href) {
  const auto first = href.find_first_not_of(" \t\n\r\f");
  if (first == std::string_view::npos) return {};
  return href.substr(first, href.find_last_not_of(" \t\n\r\f") - first + 1);
}

bool isOpening(std::string_view tag) {
  const auto head = tag.substr(0, links::OpeningLength);
  return std::find(links::AnchorOpenings.begin(), links::AnchorOpenings.end(), head) != links::AnchorOpenings.end();
}

Reason reasonOfFate(StepFate fate) {
  switch (fate) {
    case StepFate::Short:
      return Reason::Short;
    case StepFate::Duplicate:
      return Reason::Duplicate;
    case StepFate::Replaced:
      return Reason::Replaced;
    case StepFate::Kept:
      break;
  }
  return Reason::Taken;
}

int lineNumber(std::int64_t line) {
  return static_cast<int>(std::min<std::int64_t>(line, INT32_MAX));
}

}  // namespace

RowCollector::RowCollector(const ImportRecord& record, LineTally& tally)
    : m_record(record),
      m_tally(tally),
      m_stepOfLine(static_cast<std::size_t>(record.LinesScanned()) + 1, -1) {
  for (const auto& step : record.Steps()) {
    if (step.kind != ScanStep::Kind::Anchor) continue;
    const auto line = static_cast<std::size_t>(step.line);
    if (line < m_stepOfLine.size())
      m_stepOfLine[line] = static_cast<std::ptrdiff_t>(m_steps.size());
    m_steps.push_back({m_steps.size(), step.opening, false});
  }
  m_rows.reserve(m_steps.size());
}

Reason RowCollector::reasonOf(const html::ParsedAnchor& anchor, const LinePlace& place, StepAt*& step) {
  const bool behindMark = m_tally.EndMark() && anchor.offset >= m_tally.ReadEnd();
  // The line reader keeps 255 bytes of a line: an opening it cuts is one it never read whole.
  if (behindMark || place.column + links::OpeningLength > links::MaxLineLength ||
      place.line > m_record.LinesScanned())
    return Reason::Unread;
  if (!startsFolded(trimmed(anchor.href), "http://")) return Reason::Scheme;
  if (!isOpening(anchor.tag)) return Reason::Spelling;
  const auto index = m_stepOfLine[static_cast<std::size_t>(place.line)];
  // An opening within the line's first 255 bytes always gives its line a step.
  if (index < 0) return Reason::Unread;
  auto& at = m_steps[static_cast<std::size_t>(index)];
  if (static_cast<std::uint64_t>(at.opening) != place.column) return Reason::Second;
  step = &at;
  return Reason::Taken;
}

void RowCollector::Add(const html::ParsedAnchor& anchor) {
  if (Full()) {
    if (!m_firstLetGo) m_firstLetGo = anchor.offset;
    return;
  }
  const LinePlace place = m_tally.PlaceOf(anchor.offset);
  StepAt* step = nullptr;
  ReportRow row;
  row.line = lineNumber(place.line);
  row.reason = reasonOf(anchor, place, step);
  row.offset = anchor.offset;
  if (const auto span = html::FindHref(anchor.tag)) {
    row.href = anchor.tag.substr(span->offset, std::min(span->length, MaxRowHrefLength));
    row.hrefOffset = anchor.offset + span->offset;
    row.hrefLength = row.href.size();
  } else {
    // Not found in the tag as written: the parser's reading is all there is.
    row.href = anchor.href.substr(0, MaxRowHrefLength);
    row.hrefOffset = anchor.offset;
  }
  if (step) {
    step->matched = true;
    m_taken.push_back({m_rows.size(), step->fate});
  } else {
    row.text = anchor.text;
  }
  if (startsFolded(trimmed(anchor.href), "https://")) ++m_https;
  m_rows.push_back(std::move(row));
}

ReportRow RowCollector::hiddenRow(const AnchorFate& fate, const StepAt& at, links::InputFile& file) const {
  const int line = m_record.Steps()[fate.step].line;
  ReportRow row;
  row.line = line;
  row.reason = Reason::TakenHidden;
  row.offset = m_tally.LineStart(line).value_or(0) + static_cast<std::uint64_t>(at.opening);
  row.text = links::EntryTitle(fate.entry);
  // The rest of the line as the reader cut it, from the opening's "http://" to its quote.
  char bytes[links::MaxLineLength];
  const std::size_t wanted = links::MaxLineLength - static_cast<std::size_t>(at.opening);
  std::string_view rest(bytes, file.readAt(row.offset, bytes, wanted));
  rest = rest.substr(0, std::min(rest.find_first_of("\r\x1A"), rest.size()));
  rest.remove_prefix(std::min(links::OpeningSchemeOffset, rest.size()));
  row.href = rest.substr(0, std::min(rest.find('"'), rest.size()));
  row.hrefOffset = row.offset + links::OpeningSchemeOffset;
  row.hrefLength = row.href.size();
  return row;
}

std::vector<ReportRow> RowCollector::Finish(const ScanReplay& replay, links::InputFile& file,
                                            std::uint64_t rowsEnd) {
  for (const auto& taken : m_taken) {
    const auto& fate = replay.anchors[taken.fate];
    auto& row = m_rows[taken.row];
    row.reason = reasonOfFate(fate.fate);
    row.text = links::EntryTitle(fate.entry);
  }
  std::vector<ReportRow> hidden;
  for (const auto& at : m_steps) {
    const auto& fate = replay.anchors[at.fate];
    if (at.matched || fate.fate != StepFate::Kept) continue;
    // Past where the report stopped the parser saw nothing, so nothing there is hidden from it.
    ReportRow row = hiddenRow(fate, at, file);
    if (row.offset < rowsEnd) hidden.push_back(std::move(row));
  }
  if (hidden.empty()) return std::move(m_rows);
  std::vector<ReportRow> rows;
  rows.reserve(m_rows.size() + hidden.size());
  std::merge(std::make_move_iterator(m_rows.begin()), std::make_move_iterator(m_rows.end()),
             std::make_move_iterator(hidden.begin()), std::make_move_iterator(hidden.end()),
             std::back_inserter(rows),
             [](const ReportRow& a, const ReportRow& b) { return a.offset < b.offset; });
  return rows;
}

}  // namespace report
