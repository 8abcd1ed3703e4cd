#include "html/parse_budget.h"

namespace html {
namespace {

// Processor time allowed: a floor for small files, then time per byte fed. libxml2 reads a page
// at 100 MB/s and more; 0.25 s per MiB is ten times slower and a sanitizer build still fits,
// while a tag of 10^5 attributes (9 s, and 10^6: 18 minutes) stops after about 2 s.
constexpr double FloorSeconds = 2.0;
constexpr double SecondsPerByte = 0.25 / (1 << 20);

}  // namespace

std::string StopText(const ParseStop& stop) {
  const std::string at = " at byte " + std::to_string(stop.offset);
  switch (stop.cause) {
    case ParseStop::Cause::LongToken:
      return "a comment, tag or text of more than " + std::to_string(MaxTokenBytes >> 20) + " MiB" +
             at;
    case ParseStop::Cause::DeepNesting:
      return "more than " + std::to_string(MaxOpenElements) + " elements open at once" + at;
    case ParseStop::Cause::LargeMemory:
      return "more than " + std::to_string(MaxParserBytes >> 20) + " MiB held by the HTML parser" +
             at;
    case ParseStop::Cause::SlowParse:
      break;
  }
  return "the HTML parser's time outgrew the file" + at;
}

ParseBudget::ParseBudget(std::int64_t maxParserBytes) : m_maxParserBytes(maxParserBytes) {
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &m_start);
}

double ParseBudget::SecondsSpent() const {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec - m_start.tv_sec) +
         static_cast<double>(now.tv_nsec - m_start.tv_nsec) * 1e-9;
}

std::optional<ParseStop::Cause> ParseBudget::CheckFeed(std::uint64_t fed, std::uint64_t unpassed,
                                                       std::int64_t held) const {
  if (unpassed > MaxTokenBytes) return ParseStop::Cause::LongToken;
  if (const auto cause = CheckMemory(held)) return cause;
  if (SecondsSpent() > FloorSeconds + SecondsPerByte * static_cast<double>(fed))
    return ParseStop::Cause::SlowParse;
  return std::nullopt;
}

std::optional<ParseStop::Cause> ParseBudget::CheckMemory(std::int64_t held) const {
  if (held > m_maxParserBytes) return ParseStop::Cause::LargeMemory;
  return std::nullopt;
}

std::optional<ParseStop::Cause> ParseBudget::CheckElement(int openElements) {
  if (openElements > MaxOpenElements) return ParseStop::Cause::DeepNesting;
  return std::nullopt;
}

}  // namespace html
