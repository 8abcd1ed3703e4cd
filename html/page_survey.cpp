/*
 * Reads a page once, front to back, and settles its encoding, its title bytes and its line count.
 * SurveyFile feeds the blocks to PageSurveyor, which checks them as UTF-8 and counts their lines,
 * holding the first bytes back until a byte order mark can choose how lines are counted. Finish
 * comes last: it rejects a sequence still cut and starts the count for a page shorter than the
 * head.
 */
#include "html/page_survey.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace html {
namespace {

// As far as a browser looks for a meta charset before it reads the page.
constexpr std::size_t HeadLength = 1024;
constexpr std::size_t SurveyBlockSize = 64 * 1024;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// lowerWord must already be in lower case, since only text is folded.
std::size_t FindFolded(std::string_view text, std::string_view lowerWord, std::size_t from = 0) {
  for (std::size_t at = from; at + lowerWord.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < lowerWord.size() && Lower(text[at + i]) == lowerWord[i]) ++i;
    if (i == lowerWord.size()) return at;
  }
  return std::string_view::npos;
}

bool StartsFolded(std::string_view text, std::string_view lowerWord) {
  return text.size() >= lowerWord.size() &&
         FindFolded(text.substr(0, lowerWord.size()), lowerWord) == 0;
}

// A meta element of the head that names UTF-8 as its charset, either way: <meta
// charset="utf-8"> or <meta http-equiv="Content-Type" content="text/html; charset=utf-8">.
bool DeclaresUtf8(std::string_view head) {
  for (std::size_t meta = FindFolded(head, "<meta"); meta != std::string_view::npos;
       meta = FindFolded(head, "<meta", meta + 1)) {
    // Without a '>' the count stays huge, and substr ends the tag at the end of head.
    const auto tag = head.substr(meta, head.find('>', meta) - meta);
    const auto charset = FindFolded(tag, "charset");
    if (charset == std::string_view::npos) continue;
    auto value = tag.substr(charset + 7);
    const auto skip = [&](std::string_view bytes) {
      value.remove_prefix(std::min(value.find_first_not_of(bytes), value.size()));
    };
    skip(" \t\r\n\f");
    if (!value.starts_with('=')) continue;
    value.remove_prefix(1);
    skip(" \t\r\n\f\"'");
    // The first meta with a charset value decides, whatever it names; later ones are not looked
    // at.
    return StartsFolded(value, "utf-8") || StartsFolded(value, "utf8");
  }
  return false;
}

}  // namespace

void PageSurveyor::Feed(std::string_view bytes) {
  CheckUtf8(bytes, false);
  if (m_lines) return m_lines->Feed(bytes);
  // With 1000 bytes held, a full block gives 24 to the head and the rest goes to the counter after
  // it, so that lines are counted in file order.
  const std::size_t taken = std::min(bytes.size(), HeadLength - m_head.size());
  m_head.append(bytes.substr(0, taken));
  if (m_head.size() < HeadLength) return;
  StartCounting();
  m_lines->Feed(bytes.substr(taken));
}

void PageSurveyor::StartCounting() {
  m_bom = ByteOrderMarkOf(m_head);
  // UTF-8 is counted bytewise too, as CR and LF never occur inside its longer sequences.
  m_lines.emplace(IsUtf16(m_bom) ? m_bom : PageEncoding::Latin1);
  m_lines->Feed(m_head);
}

void PageSurveyor::CheckUtf8(std::string_view bytes, bool end) {
  if (!m_validUtf8) return;
  if (!m_cut.empty()) {
    // The few bytes of a cut sequence, with enough of the next block to finish it.
    const std::size_t more = std::min<std::size_t>(bytes.size(), 3);
    const std::size_t cut = m_cut.size();
    const std::string joined = m_cut + std::string(bytes.substr(0, more));
    const std::size_t length = Utf8SequenceLength(joined);
    if (length == SIZE_MAX && !end && more == bytes.size()) {
      m_cut = joined;
      return;
    }
    m_cut.clear();
    if (length == 0 || length == SIZE_MAX) {
      m_validUtf8 = false;
      return;
    }
    // The cut's bytes were checked already: with E2 82 held and AC next, length 3 less cut 2 drops
    // one byte.
    bytes.remove_prefix(length - cut);
  }
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::uint64_t word;
    if (i + 8 <= bytes.size()) {
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if (!(word & 0x8080808080808080u)) {
        i += 8;
        continue;
      }
    }
    const std::size_t length = Utf8SequenceLength(bytes.substr(i));
    if (length == 0) {
      m_validUtf8 = false;
      return;
    }
    if (length == SIZE_MAX) {
      if (end) m_validUtf8 = false;
      m_cut.assign(bytes.substr(i));
      return;
    }
    i += length;
  }
}

PageSurvey PageSurveyor::Finish() {
  CheckUtf8({}, true);
  if (!m_lines) StartCounting();
  PageSurvey survey;
  survey.lines = m_lines->Lines();
  if (IsUtf16(m_bom)) {
    survey.encoding = m_bom;
    survey.textBytes = TextBytes::Utf8;
  } else if (m_bom == PageEncoding::Utf8 || DeclaresUtf8(m_head) || m_validUtf8) {
    // A page of plain ASCII, or an empty one, also ends here, since no byte failed the check.
    survey.encoding = PageEncoding::Utf8;
    survey.textBytes = TextBytes::Utf8;
  } else {
    survey.encoding = PageEncoding::Latin1;
    survey.textBytes = TextBytes::Windows1252;
  }
  return survey;
}

PageSurvey SurveyFile(links::InputFile& file, const std::function<void()>& beforeBlock) {
  PageSurveyor surveyor;
  const auto block = std::make_unique<char[]>(SurveyBlockSize);
  std::uint64_t offset = 0;
  for (;;) {
    if (beforeBlock) beforeBlock();
    const std::size_t n = file.ReadAt(offset, block.get(), SurveyBlockSize);
    if (n == 0) break;
    surveyor.Feed({block.get(), n});
    offset += n;
  }
  return surveyor.Finish();
}

}  // namespace html
