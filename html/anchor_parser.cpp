#include "html/anchor_parser.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include "html/latin1_offsets.h"
#include "html/parse_budget.h"

namespace html {
namespace {

constexpr int ParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                             HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD;

using Context = htmlParserCtxtPtr;

// How far the bytes kept for locating anchors may reach behind the parser before text
// callbacks are asked for, which let them go.
constexpr std::uint64_t KeptBytes = 1 << 20;

// The parser's position as an offset into its UTF-8 text.
std::uint64_t position(Context ctxt) {
  const xmlParserInputPtr in = ctxt->input;
  if (!in || !in->base) return 0;
  return in->consumed + static_cast<std::uint64_t>(in->cur - in->base);
}

// UTF-8 of code points up to U+00FF back to their byte; anything else came from a character
// reference and has no byte of its own.
void appendLatin1(std::string& out, std::string_view utf8, std::size_t limit) {
  std::size_t i = 0;
  while (i < utf8.size() && out.size() < limit) {
    // Runs of ASCII, the bulk of most pages, go over whole.
    std::size_t run = i;
    const std::size_t most = std::min(utf8.size(), i + (limit - out.size()));
    while (run < most && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8.substr(i, run - i));
    i = run;
    if (i >= utf8.size() || out.size() >= limit) break;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = std::min<std::size_t>(lead < 0xE0   ? 2
                                                     : lead < 0xF0 ? 3
                                                                   : 4,
                                                     utf8.size() - i);
    if (length == 2 && lead <= 0xC3)
      out += static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F));
    else
      out += '?';
    i += length;
  }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Latin-1 text with its runs of white space as one space, none at the start, up to
// MaxAnchorTextLength bytes.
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
    if (atts[0][0] == 'h' && std::strcmp(reinterpret_cast<const char*>(atts[0]), "href") == 0)
      return atts[1] ? atts[1] : reinterpret_cast<const xmlChar*>("");
  }
  return nullptr;
}

// The parser gives element names in lower case.
bool isAnchorName(const xmlChar* name) { return name[0] == 'a' && name[1] == '\0'; }

// libxml2 goes on after an allocation of its own failed, and then reads through the null it
// got (a parser input whose buffer could not grow). So its allocations go through these: a
// failure during a parse gives back memory set aside for it and is retried, which libxml2
// survives; the parse is stopped at its next callback or read and ends in std::bad_alloc.
constexpr std::size_t ParseReserveSize = 256 * 1024;
thread_local htmlParserCtxtPtr parsing = nullptr;
thread_local void* parseReserve = nullptr;
thread_local bool outOfMemory = false;

template <typename Allocation>
void* allocated(Allocation&& allocation) {
  void* p = allocation();
  if (p || !parsing) return p;
  outOfMemory = true;
  std::free(parseReserve);
  parseReserve = nullptr;
  return allocation();
}

void* allocate(std::size_t size) {
  return allocated([&] { return std::malloc(size); });
}
void* reallocate(void* p, std::size_t size) {
  return allocated([&] { return std::realloc(p, size); });
}
char* duplicate(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(allocate(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

void initParser() {
  static const bool ready = [] {
    xmlMemSetup(std::free, allocate, reallocate, duplicate);
    xmlInitParser();
    return true;
  }();
  (void)ready;
}

}  // namespace

struct AnchorParser::State {
  State(const Reader& r, const Sink& s, const TextWanted& t) : reader(r), sink(s), textFor(t) {
    sax.startDocument = &State::onDocument;
    sax.startElement = &State::onStart;
    sax.endElement = &State::onEnd;
    sax.comment = &State::onComment;
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  std::optional<ParseStop> run() {
    initParser();
    ctxt = htmlNewParserCtxt();
    if (!ctxt) throw std::bad_alloc();
    *ctxt->sax = sax;
    ctxt->userData = this;
    parseReserve = std::malloc(ParseReserveSize);
    if (!parseReserve) {
      htmlFreeParserCtxt(ctxt);
      throw std::bad_alloc();
    }
    parsing = ctxt;
    outOfMemory = false;
    const htmlDocPtr doc =
        htmlCtxtReadIO(ctxt, &State::onRead, nullptr, this, nullptr, "ISO-8859-1", ParseOptions);
    parsing = nullptr;
    std::free(parseReserve);
    parseReserve = nullptr;
    if (doc) xmlFreeDoc(doc);
    if (!failure && !outOfMemory) close();
    htmlFreeParserCtxt(ctxt);
    ctxt = nullptr;
    if (failure) std::rethrow_exception(failure);
    if (outOfMemory) throw std::bad_alloc();
    return stop;
  }

  static State& of(void* user) { return *static_cast<State*>(user); }

  // Exceptions must not pass through the parser's C frames: each is kept, the parse stopped,
  // and the exception thrown on once the parser has returned.
  template <typename Work>
  void guarded(Work&& work) {
    if (failure || stop) return;
    if (outOfMemory) return xmlStopParser(ctxt);
    try {
      work();
      // The parser reads on in the middle of tokens, but a callback comes between two: no
      // later element starts before this point.
      if (!open || located) passed = position(ctxt);
    } catch (...) {
      failure = std::current_exception();
      xmlStopParser(ctxt);
    }
  }

  static int onRead(void* user, char* buffer, int size) {
    auto& self = of(user);
    if (self.failure || self.stop || outOfMemory) return -1;
    if (size <= 0) return 0;
    std::size_t n = 0;
    try {
      // Bytes behind the last callback are kept for an anchor that may start there; where a
      // long text brings no callback, the text callbacks are switched on until one comes.
      const std::uint64_t unpassed = self.offsets.End() - self.offsets.ByteAt(self.passed);
      if (const auto cause = self.budget.CheckFeed(self.offsets.End(), unpassed)) {
        // Stopping the parser inside its read breaks its buffers; refused bytes end the
        // reading, and the callbacks for what it still holds are ignored.
        self.stop = ParseStop{*cause, self.offsets.ByteAt(self.passed)};
        return -1;
      }
      self.wantText((self.open && self.keepText) || unpassed > KeptBytes);
      n = self.reader(buffer, static_cast<std::size_t>(size));
      self.offsets.Append({buffer, n});
    } catch (...) {
      self.failure = std::current_exception();
      return -1;
    }
    return static_cast<int>(n);
  }

  // The parser resets its context when it starts; only then does the record of where each
  // element begins stay switched on.
  static void onDocument(void* user) { of(user).ctxt->record_info = 1; }

  static void onStart(void* user, const xmlChar* name, const xmlChar** atts) {
    auto& self = of(user);
    self.guarded([&] {
      self.locate();
      if (const auto cause = ParseBudget::CheckElement(self.ctxt->nameNr)) return self.stopAt(*cause);
      if (!isAnchorName(name)) return;
      self.close();
      if (const xmlChar* href = hrefOf(atts)) self.openAnchor(reinterpret_cast<const char*>(href));
    });
  }

  static void onEnd(void* user, const xmlChar* name) {
    auto& self = of(user);
    self.guarded([&] {
      self.locate();
      if (isAnchorName(name)) self.close();
    });
  }

  static void onText(void* user, const xmlChar* text, int length) {
    auto& self = of(user);
    self.guarded([&] {
      self.locate();
      auto& kept = self.anchor.text;
      if (!self.open || !self.keepText) return self.wantText(false);
      if (kept.size() >= MaxAnchorTextLength) return;
      // Collapsing can only shorten the text, so twice the room left is more than enough.
      self.scratch.clear();
      appendLatin1(self.scratch,
                   {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)},
                   2 * (MaxAnchorTextLength - kept.size()));
      appendCollapsed(kept, self.scratch);
    });
  }

  static void onComment(void* user, const xmlChar*) {
    auto& self = of(user);
    self.guarded([&] { self.locate(); });
  }

  void openAnchor(const char* href) {
    anchor.href.clear();
    appendLatin1(anchor.href, href, SIZE_MAX);
    anchor.text.clear();
    anchor.tag.clear();
    tagEnd = position(ctxt);
    infoDepth = ctxt->nodeInfoNr;
    open = true;
    located = false;
    keepText = true;
    wantText(true);
  }

  // From a callback: no callback comes after this one; the anchor still open is delivered when
  // the parser returns.
  void stopAt(ParseStop::Cause cause) {
    stop = ParseStop{cause, offsets.ByteAt(passed)};
    xmlStopParser(ctxt);
  }

  // The parser does more for text it hands over, so it hands it over only when needed.
  void wantText(bool wanted) {
    if (wanted == textWanted) return;
    textWanted = wanted;
    const auto callback = wanted ? &State::onText : nullptr;
    ctxt->sax->characters = callback;
    ctxt->sax->cdataBlock = callback;
    ctxt->sax->ignorableWhitespace = callback;
  }

  // Right after an element's start tag the parser pushes the record of where it began; the
  // next callback, or the end of the chunk, reads it. An element that the parser closes in its
  // own tag ("<a href=x/>") gets no record: its "<" is then the last "<a" before the tag's end.
  void locate() {
    if (!open || located) return;
    located = true;
    std::optional<std::uint64_t> begin;
    if (ctxt->nodeInfoNr == infoDepth + 1 && ctxt->nodeInfoTab)
      begin = ctxt->nodeInfoTab[ctxt->nodeInfoNr - 1].begin_pos;
    if (begin) {
      anchor.offset = offsets.ByteAt(*begin);
      const auto end = offsets.ByteAt(tagEnd);
      anchor.tag = offsets.Bytes(anchor.offset, end);
    }
    if (!begin || !startsAnchorTag(anchor.tag)) findTagStart();
    if (textFor && !textFor(anchor)) {
      keepText = false;
      wantText(false);
    }
  }

  static bool startsAnchorTag(std::string_view tag) {
    return tag.size() >= 2 && tag[0] == '<' && (tag[1] == 'a' || tag[1] == 'A');
  }

  void findTagStart() {
    const auto end = offsets.ByteAt(tagEnd);
    const auto window = offsets.Bytes(0, end);
    for (std::size_t at = window.rfind('<'); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : window.rfind('<', at - 1)) {
      if (startsAnchorTag(window.substr(at))) {
        anchor.offset = end - (window.size() - at);
        anchor.tag = window.substr(at);
        return;
      }
    }
    anchor.offset = end;
    anchor.tag.clear();
  }

  void close() {
    if (!open) return;
    locate();
    if (!anchor.text.empty() && anchor.text.back() == ' ') anchor.text.pop_back();
    sink(anchor);
    open = false;
    wantText(false);
  }

  const Reader& reader;
  const Sink& sink;
  const TextWanted& textFor;
  htmlSAXHandler sax{};
  Context ctxt = nullptr;
  std::exception_ptr failure;
  ParseBudget budget;
  std::optional<ParseStop> stop;
  Latin1Offsets offsets;
  // The anchor whose start tag the parser read last: its "<" is known once the parser has
  // recorded the element (right after the start tag's callback), its text once it ends. Its
  // strings keep their room from anchor to anchor.
  ParsedAnchor anchor;
  std::string scratch;
  std::uint64_t tagEnd = 0;  // UTF-8 position where the start tag ended
  int infoDepth = 0;         // the parser's element records before this one
  bool open = false;
  bool located = false;
  bool textWanted = false;
  bool keepText = true;  // the open anchor's text is wanted
  // The parser's UTF-8 position at the last callback that left no anchor to locate.
  std::uint64_t passed = 0;
};

std::optional<ParseStop> AnchorParser::Parse(const Reader& read, const Sink& sink,
                                             const TextWanted& textWanted) {
  return State(read, sink, textWanted).run();
}

int AnchorParserOptions() { return ParseOptions; }

}  // namespace html
