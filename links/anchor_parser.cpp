#include "links/anchor_parser.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <new>
#include <optional>

#include "links/latin1_offsets.h"

namespace links {
namespace {

constexpr int ParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                             HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD;

using Context = htmlParserCtxtPtr;

Context createContext(htmlSAXHandler& sax, void* user) {
  xmlInitParser();
  Context ctxt =
      htmlCreatePushParserCtxt(&sax, user, nullptr, 0, nullptr, XML_CHAR_ENCODING_8859_1);
  if (!ctxt) throw std::bad_alloc();
  htmlCtxtUseOptions(ctxt, ParseOptions);
  return ctxt;
}

int chunkSize(std::size_t size) { return static_cast<int>(size); }

// The parser's position as an offset into its UTF-8 text.
std::uint64_t position(Context ctxt) {
  const xmlParserInputPtr in = ctxt->input;
  return in->consumed + static_cast<std::uint64_t>(in->cur - in->base);
}

// UTF-8 of code points up to U+00FF back to their byte; anything else came from a character
// reference and has no byte of its own.
void appendLatin1(std::string& out, std::string_view utf8, std::size_t limit) {
  for (std::size_t i = 0; i < utf8.size() && out.size() < limit;) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, utf8.size() - i);
    if (length == 1) {
      out += static_cast<char>(lead);
    } else if (length == 2 && lead <= 0xC3) {
      out += static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F));
    } else {
      out += '?';
    }
    i += length;
  }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void appendCollapsed(std::string& text, std::string_view latin1) {
  for (const char c : latin1) {
    if (text.size() >= MaxAnchorTextLength) return;
    if (!isSpace(c)) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
}

const xmlChar* hrefOf(const xmlChar** atts) {
  if (!atts) return nullptr;
  for (; atts[0]; atts += 2) {
    if (std::strcmp(reinterpret_cast<const char*>(atts[0]), "href") == 0)
      return atts[1] ? atts[1] : reinterpret_cast<const xmlChar*>("");
  }
  return nullptr;
}

bool isAnchorName(const xmlChar* name) {
  return std::strcmp(reinterpret_cast<const char*>(name), "a") == 0;
}

}  // namespace

struct AnchorParser::State {
  // An anchor whose start tag the parser has just read: its "<" is known once the parser has
  // recorded the element (right after the start tag callback), its text once it ends.
  struct Open {
    ParsedAnchor anchor;
    std::uint64_t tagEnd = 0;  // UTF-8 position where the start tag ended
    int infoDepth = 0;         // the parser's element records before this one
    bool located = false;
  };

  explicit State(Sink s) : sink(std::move(s)) {
    sax.startElement = &State::onStart;
    sax.endElement = &State::onEnd;
    sax.characters = &State::onText;
    sax.cdataBlock = &State::onText;
    sax.comment = &State::onComment;
    ctxt = createContext(sax, this);
    ctxt->record_info = 1;
  }
  ~State() { htmlFreeParserCtxt(ctxt); }

  static State& of(void* user) { return *static_cast<State*>(user); }

  static void onStart(void* user, const xmlChar* name, const xmlChar** atts) {
    auto& self = of(user);
    self.locate();
    if (!isAnchorName(name)) return;
    self.close();
    const xmlChar* href = hrefOf(atts);
    if (!href) return;
    Open next;
    appendLatin1(next.anchor.href, reinterpret_cast<const char*>(href), SIZE_MAX);
    next.tagEnd = position(self.ctxt);
    next.infoDepth = self.ctxt->nodeInfoNr;
    self.open = std::move(next);
  }

  static void onEnd(void* user, const xmlChar* name) {
    auto& self = of(user);
    self.locate();
    if (isAnchorName(name)) self.close();
  }

  static void onText(void* user, const xmlChar* text, int length) {
    auto& self = of(user);
    self.locate();
    if (!self.open) return;
    std::string latin1;
    appendLatin1(latin1, {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)},
                 MaxAnchorTextLength * 2);
    appendCollapsed(self.open->anchor.text, latin1);
  }

  static void onComment(void* user, const xmlChar*) { of(user).locate(); }

  // Right after an element's start tag the parser pushes the record of where it began; the
  // next callback, or the end of the chunk, reads it. An element that the parser closes in its
  // own tag ("<a href=x/>") gets no record: its "<" is then the last "<a" before the tag's end.
  void locate() {
    if (!open || open->located) return;
    open->located = true;
    std::optional<std::uint64_t> begin;
    if (ctxt->nodeInfoNr == open->infoDepth + 1 && ctxt->nodeInfoTab)
      begin = ctxt->nodeInfoTab[ctxt->nodeInfoNr - 1].begin_pos;
    auto& anchor = open->anchor;
    if (begin) {
      anchor.offset = offsets.ByteAt(*begin);
      const auto end = offsets.ByteAt(open->tagEnd);
      anchor.tag = offsets.Bytes(anchor.offset, end);
    }
    if (!begin || !startsAnchorTag(anchor.tag)) findTagStart();
  }

  static bool startsAnchorTag(std::string_view tag) {
    return tag.size() >= 2 && tag[0] == '<' && (tag[1] == 'a' || tag[1] == 'A');
  }

  void findTagStart() {
    auto& anchor = open->anchor;
    const auto end = offsets.ByteAt(open->tagEnd);
    const auto window = offsets.Bytes(0, end);
    std::size_t at = window.size();
    while (at > 0) {
      at = window.rfind('<', at - 1);
      if (at == std::string_view::npos) break;
      if (startsAnchorTag(window.substr(at))) {
        anchor.offset = end - (window.size() - at);
        anchor.tag = window.substr(at);
        return;
      }
      if (at == 0) break;
    }
    anchor.offset = end;
    anchor.tag.clear();
  }

  void close() {
    if (!open) return;
    locate();
    sink(std::move(open->anchor));
    open.reset();
  }

  void afterChunk() {
    locate();
    // Nothing before the parser's position is asked for again.
    if (!open) offsets.ByteAt(position(ctxt));
  }

  Sink sink;
  htmlSAXHandler sax{};
  Context ctxt = nullptr;
  Latin1Offsets offsets;
  std::optional<Open> open;
};

AnchorParser::AnchorParser(Sink sink) : m_state(std::make_unique<State>(std::move(sink))) {}

AnchorParser::~AnchorParser() = default;

void AnchorParser::Feed(std::string_view bytes) {
  m_state->offsets.Append(bytes);
  htmlParseChunk(m_state->ctxt, bytes.data(), chunkSize(bytes.size()), 0);
  m_state->afterChunk();
}

void AnchorParser::Finish() {
  htmlParseChunk(m_state->ctxt, nullptr, 0, 1);
  m_state->close();
}

void ParseOnly(std::string_view bytes) {
  htmlSAXHandler sax{};
  Context ctxt = createContext(sax, nullptr);
  constexpr std::size_t Block = 32 * 1024;
  for (std::size_t at = 0; at < bytes.size(); at += Block) {
    const auto block = bytes.substr(at, Block);
    htmlParseChunk(ctxt, block.data(), chunkSize(block.size()), 0);
  }
  htmlParseChunk(ctxt, nullptr, 0, 1);
  htmlFreeParserCtxt(ctxt);
}

}  // namespace links
