// What a parse may spend. libxml2 keeps a comment, a tag or a text that has no end in memory
// whole (about four times its size), keeps a record of every element still open, and checks a
// tag's attributes against each other, which grows with the square of their number; a hostile
// or broken file can make any of these, or a shape nobody has thought of yet, cost far more
// than the file's size. Beside the bounds of those shapes, what libxml2 holds is counted
// (parser_memory.h) and has a bound of its own. The budget is checked while the parser is fed
// and at every callback, and a parse that would overspend stops there instead: peak memory
// stays bounded and time close to linear in the file, whatever its size and shape.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace html {

// Where and why a parse ended before the file did. Every anchor that starts before offset was
// delivered whole (its text perhaps cut where the parse stopped); none after it.
struct ParseStop {
  enum class Cause {
    LongToken,    // a comment, tag or text ran on for more than MaxTokenBytes
    DeepNesting,  // more than MaxOpenElements elements open at once
    SlowParse,    // the parser's time outgrew the file (see ParseBudget)
    LargeMemory,  // libxml2 held more than MaxParserBytes
  };
  Cause cause = Cause::LongToken;
  std::uint64_t offset = 0;  // the file's byte where the parser last made progress
};

// "a comment, tag or text of more than 16 MiB from byte 4": what stopped the parse, in the
// report's words.
std::string StopText(const ParseStop& stop);

inline constexpr std::uint64_t MaxTokenBytes = 16 << 20;
inline constexpr int MaxOpenElements = 4096;
// Far above what any page needs (a few MiB), and low enough that the process stays within
// about 96 MiB whatever the page: the parser may take one more block before it stops.
inline constexpr std::int64_t MaxParserBytes = std::int64_t{64} << 20;

class ParseBudget {
 public:
  // The parse's time is counted from here, as the processor time of the calling thread, so
  // that other processes on a loaded machine do not count. maxParserBytes: what libxml2 may
  // hold.
  explicit ParseBudget(std::int64_t maxParserBytes = MaxParserBytes);

  // Before more bytes are handed over: fed bytes so far, of which unpassed have brought no
  // callback yet, and the bytes libxml2 holds.
  std::optional<ParseStop::Cause> CheckFeed(std::uint64_t fed, std::uint64_t unpassed,
                                            std::int64_t held) const;
  // At every callback, with the bytes libxml2 holds.
  std::optional<ParseStop::Cause> CheckMemory(std::int64_t held) const;
  // At each element the parser starts, with the elements it then has open.
  static std::optional<ParseStop::Cause> CheckElement(int openElements);

 private:
  double SecondsSpent() const;

  timespec m_start{};
  std::int64_t m_maxParserBytes;
};

}  // namespace html
