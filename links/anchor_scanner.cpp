#include "links/anchor_scanner.h"

#include "links/entry.h"

namespace links {
namespace {

// 99 against 100 on purpose: an unclosed title keeps 99 bytes of its anchor line, and the
// next line adds up to 100. Entries must come out byte for byte as they always have, since
// saved pages are imported again and compared with entries made before, so the two limits
// stay apart.
constexpr std::size_t OpenTitleLength = 99;
constexpr std::size_t ContinuationLength = 100;
constexpr std::size_t MinURLLength = 10;
constexpr std::size_t MinTitleLength = 3;

// The first opening in the order of AnchorOpenings that occurs anywhere, at its first
// occurrence: one walk over the line's "<" finds them all.
std::size_t FindOpening(std::string_view line) {
  std::array<std::size_t, AnchorOpenings.size()> first;
  first.fill(std::string_view::npos);
  for (auto at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    const auto rest = line.substr(at);
    if (rest.size() < OpeningLength) break;
    for (std::size_t k = 0; k < AnchorOpenings.size(); ++k) {
      if (first[k] != std::string_view::npos || !rest.starts_with(AnchorOpenings[k])) continue;
      if (k == 0) return at;
      first[k] = at;
    }
  }
  for (const auto at : first)
    if (at != std::string_view::npos) return at;
  return std::string_view::npos;
}

// The first "</a>", or where there is none the first "</A>": one walk over the "<".
std::size_t FindClosingTag(std::string_view text) {
  auto upper = std::string_view::npos;
  for (auto at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const auto rest = text.substr(at);
    if (rest.starts_with("</a>")) return at;
    if (upper == std::string_view::npos && rest.starts_with("</A>")) upper = at;
  }
  return upper;
}

void RemoveSuffix(std::string_view& text, std::string_view suffix) {
  if (text.ends_with(suffix)) text.remove_suffix(suffix.size());
}

void RemoveLeading(std::string_view& text, char c) {
  if (text.starts_with(c)) text.remove_prefix(1);
}

std::string_view ShownTitle(std::string_view title) {
  return title.size() < MinTitleLength ? UnknownTitle : title;
}

}  // namespace

std::string_view TrimURL(std::string_view url) {
  RemoveSuffix(url, "/");
  RemoveSuffix(url, "/index.html");
  RemoveSuffix(url, "/index.htm");
  return url;
}

void AnchorScanner::ScanLine(std::string_view line, int lineNumber) {
  const auto opening = FindOpening(line);
  if (m_pendingTitle) ContinueTitle(line, lineNumber);
  if (opening != std::string_view::npos)
    TakeAnchor(line.substr(opening + OpeningSchemeOffset), lineNumber, static_cast<int>(opening));
}

// The acceptance test, telling why it fails: the URL's length is tested first, so that a
// short one costs no search of the list.
StepOutcome AnchorScanner::Judge(std::string_view entry) const {
  if (m_lastURL.size() < MinURLLength) return StepOutcome::Short;
  return m_list.ContainsEntry(entry) ? StepOutcome::Duplicate : StepOutcome::Added;
}

void AnchorScanner::RebuildEntry() {
  m_lastTitleLength = AssignEntry(m_lastEntry, ShownTitle(m_lastTitle), m_lastURL);
}

// The title as the page's bytes had it: markup.
void AnchorScanner::AddEntry() {
  m_list.AddEntry(m_lastEntry, {m_lastTitleLength, TitleKind::Markup, m_source});
}

void AnchorScanner::TakeAnchor(std::string_view rest, int lineNumber, int opening) {
  const auto quote = rest.find('"');
  m_lastURL.assign(quote == std::string_view::npos ? std::string_view{}
                                                   : TrimURL(rest.substr(0, quote)));

  const auto tagEnd = rest.find('>');
  std::string_view title = tagEnd == std::string_view::npos ? rest : rest.substr(tagEnd + 1);
  RemoveLeading(title, ' ');
  if (const auto close = FindClosingTag(title); close != std::string_view::npos) {
    title = title.substr(0, close);
  } else {
    m_pendingTitle = true;
    title = title.substr(0, OpenTitleLength);
  }
  RemoveLeading(title, '"');
  m_lastTitle.assign(title);
  RebuildEntry();

  const auto outcome = Judge(m_lastEntry);
  if (outcome == StepOutcome::Added) {
    m_found.Step();
    AddEntry();
  }
  if (m_sink) m_sink->AnchorStep(lineNumber, opening, m_lastEntry, m_lastTitleLength, outcome);
}

void AnchorScanner::ContinueTitle(std::string_view line, int lineNumber) {
  const auto close = FindClosingTag(line);
  const auto continuation =
      line.substr(0, close != std::string_view::npos ? close : ContinuationLength);
  m_lastTitle.append(continuation);
  if (m_lastTitle.size() > MaxEntryLength) m_lastTitle.resize(MaxEntryLength);

  const bool removed = m_list.DeleteEqualEntry(m_lastEntry);
  RebuildEntry();
  const auto outcome = Judge(m_lastEntry);
  if (outcome == StepOutcome::Added) AddEntry();
  if (m_sink)
    m_sink->ContinuationStep(lineNumber, removed, m_lastEntry, m_lastTitleLength, outcome);
  m_pendingTitle = false;
}

}  // namespace links
