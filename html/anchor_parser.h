// Every `a` element with an href that libxml2's HTML parser sees in a file, and where in the
// file's bytes it starts. The bytes are handed to the parser in the encoding the caller names
// (ISO-8859-1 unless told otherwise) whatever the page declares, so that each of its positions
// maps back to its bytes; the parser reaches no network, loads no DTD or entity, recovers from
// any error and reports none. The parser pulls the file in small blocks and lets go of what it
// has passed, so memory does not grow with it; what it holds is counted and has a bound;
// where libxml2 itself would spend memory or time out of proportion to the file, the parse
// stops early and says where and why (ParseBudget).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "html/page_encoding.h"
#include "html/parse_budget.h"
#include "html/text_bytes.h"

namespace html {

struct ParsedAnchor {
  std::uint64_t offset = 0;  // the element's "<"
  // The start tag's bytes as written, from its "<" up to where the parser ended the tag (its
  // ">" not included).
  std::string tag;
  // The href as the parser reads it: character references decoded, in the options' TextBytes
  // (by default the file's bytes, a character above U+00FF as "?").
  std::string href;
  // The element's text, decoded the same way, white space (and any byte below 0x20) collapsed
  // to single spaces and trimmed, cut at the options' text length.
  std::string text;
  // Read the same way: the element's title attribute, and the alt attributes of the images
  // inside it, joined by a space.
  std::string title;
  std::string imageAlt;
  // The href of the first base element before the anchor, decoded the same way, white space
  // and all; empty where there is none.
  std::string_view base;
};
inline constexpr std::size_t MaxAnchorTextLength = 100;

struct ParseOptions {
  PageEncoding encoding = PageEncoding::Latin1;
  TextBytes textBytes = TextBytes::Latin1;
  std::size_t maxTextLength = MaxAnchorTextLength;
  // Asked once an anchor's offset, tag and href are known, before its text: false leaves its
  // text empty and spares the parser the work of handing it over. Unset: every text is wanted.
  std::function<bool(const ParsedAnchor&)> textWanted;
  // What libxml2 may hold before the parse stops (ParseStop::Cause::LargeMemory); a test
  // lowers it to reach it with a small page.
  std::int64_t maxParserBytes = MaxParserBytes;
};

class AnchorParser {
 public:
  // Fills up to size bytes of the file into buffer and gives how many; 0 at its end. Fewer than
  // size is no end: it is asked again, so where its blocks end changes nothing the parser sees.
  // Sees every byte once, in order, so it can look at them on their way.
  using Reader = std::function<std::size_t(char* buffer, std::size_t size)>;
  // Gets every anchor in file order; the anchor is valid during the call only.
  using Sink = std::function<void(const ParsedAnchor&)>;

  // Parses what read gives, to its end or to where the budget stops it (then given; read has
  // not been asked for the rest). Throws what read, sink or options.textWanted throw, and
  // std::bad_alloc when the parser cannot start or runs out of memory.
  static std::optional<ParseStop> Parse(const Reader& read, const Sink& sink,
                                        const ParseOptions& options = {});

 private:
  struct State;
};

// The libxml2 options (HTML_PARSE_*) the parser runs with, for a yardstick that parses the same
// way without any work of its own.
int AnchorParserOptions();

}  // namespace html
