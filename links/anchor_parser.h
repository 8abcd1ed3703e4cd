// Every `a` element with an href that libxml2's HTML parser sees in a file, and where in the
// file's bytes it starts. The bytes are handed to the parser as ISO-8859-1 whatever the page
// declares, so that each of its positions maps back to one byte; the parser reaches no
// network, loads no DTD or entity, recovers from any error and reports none. The file is fed
// in blocks; memory holds what the parser has not passed yet, not the file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace links {

struct ParsedAnchor {
  std::uint64_t offset = 0;  // the element's "<"
  // The start tag's bytes as written, from its "<" up to where the parser ended the tag (its
  // ">" not included).
  std::string tag;
  // The href as the parser reads it: character references decoded, in the file's bytes (a
  // character above U+00FF as "?").
  std::string href;
  // The element's text, decoded the same way, white space collapsed to single spaces and
  // trimmed, cut at MaxAnchorTextLength bytes.
  std::string text;
};
inline constexpr std::size_t MaxAnchorTextLength = 100;

class AnchorParser {
 public:
  using Sink = std::function<void(ParsedAnchor&&)>;

  // sink gets every anchor in file order. Throws std::bad_alloc when the parser cannot start.
  explicit AnchorParser(Sink sink);
  ~AnchorParser();
  AnchorParser(const AnchorParser&) = delete;
  AnchorParser& operator=(const AnchorParser&) = delete;

  // The file's next bytes.
  void Feed(std::string_view bytes);
  // The end of the file: the anchors still open are given to the sink.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The same parser over the same bytes with no work of its own: the yardstick for what the
// report adds to parsing.
void ParseOnly(std::string_view bytes);

}  // namespace links
