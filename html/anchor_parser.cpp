#include "html/anchor_parser.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include "html/implied_end.h"
#include "html/page_offsets.h"
#include "html/parse_budget.h"
#include "html/parser_memory.h"

namespace html {
namespace {

constexpr int LibxmlOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD;

using Context = htmlParserCtxtPtr;

// How far the bytes kept for locating anchors may reach behind the parser before text
// callbacks are asked for, which let them go.
constexpr std::uint64_t KeptBytes = 1 << 20;

// The parser's position as an offset into its UTF-8 text.
std::uint64_t Position(Context ctxt) {
  const xmlParserInputPtr in = ctxt->input;
  if (!in || !in->base) return 0;
  return in->consumed + static_cast<std::uint64_t>(in->cur - in->base);
}

// White space, and the bytes below it that the parser leaves in attribute values.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Text with its runs of white space as one space, none at the start, up to limit bytes.
void AppendCollapsed(std::string& text, std::string_view bytes, std::size_t limit) {
  for (const char c : bytes) {
    if (text.size() >= limit) return;
    if (!IsSpace(c)) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
}

// The value of the attribute (the parser gives names in lower case), "" for one without a
// value, nullptr where there is none.
const char* AttributeOf(const xmlChar** atts, std::string_view name) {
  if (!atts) return nullptr;
  for (; atts[0]; atts += 2) {
    if (reinterpret_cast<const char*>(atts[0]) == name)
      return atts[1] ? reinterpret_cast<const char*>(atts[1]) : "";
  }
  return nullptr;
}

// The parser gives element names in lower case.
bool IsName(const xmlChar* name, std::string_view wanted) {
  return reinterpret_cast<const char*>(name) == wanted;
}
bool IsAnchorName(const xmlChar* name) { return name[0] == 'a' && name[1] == '\0'; }

// A browser reads what stands inside these as text, tags and all, where libxml2 makes
// elements of it: no link starts there.
bool HoldsOnlyText(const xmlChar* name) {
  return IsName(name, "title") || IsName(name, "textarea");
}
// Their text is no part of what a browser shows.
bool HidesText(const xmlChar* name) { return IsName(name, "script") || IsName(name, "style"); }

// Input the parser has passed is given back once this much of it has gathered: libxml2 2.9
// lets go of it only inside a long text, so that a page of tags alone (or of references, or
// of elements it closes by itself) would otherwise stay in memory whole. A few bytes behind its
// position stay, as libxml2 keeps them itself.
constexpr std::ptrdiff_t ReleaseAt = 64 * 1024;
constexpr std::size_t KeptBehind = 128;

// Called between two of the parser's steps, from a callback: what stands before its position
// is behind it for good, and every pointer it holds into its input is the input's own.
void ReleasePassed(xmlParserInputPtr in) {
  if (!in || !in->buf || !in->buf->buffer || !in->base || in->cur - in->base < ReleaseAt) return;
  xmlBufPtr buffer = in->buf->buffer;
  if (in->base != xmlBufContent(buffer)) return;
  const std::size_t used = static_cast<std::size_t>(in->cur - in->base);
  const std::size_t released = xmlBufShrink(buffer, used - KeptBehind);
  in->base = xmlBufContent(buffer);
  in->cur = in->base + (used - released);
  in->end = xmlBufEnd(buffer);
  in->consumed += released;
}

}  // namespace

struct AnchorParser::State {
  State(const Reader& r, const Sink& s, const ParseOptions& o)
      : reader(r), sink(s), options(o), budget(o.maxParserBytes), offsets(o.encoding) {
    sax.startDocument = &State::OnDocument;
    sax.startElement = &State::OnStart;
    sax.endElement = &State::OnEnd;
    sax.comment = &State::OnComment;
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  std::optional<ParseStop> Run() {
    ParserMemory parserMemory;
    memory = &parserMemory;
    ctxt = htmlNewParserCtxt();
    if (!ctxt) throw std::bad_alloc();
    *ctxt->sax = sax;
    ctxt->userData = this;
    const htmlDocPtr doc = htmlCtxtReadIO(ctxt, &State::OnRead, nullptr, this, nullptr,
                                          ParserEncodingName(options.encoding), LibxmlOptions);
    if (doc) xmlFreeDoc(doc);
    const bool outOfMemory = parserMemory.RanOut();
    // The last anchor may still be open; its sink may throw as well.
    if (!failure && !outOfMemory) {
      try {
        Close();
      } catch (...) {
        failure = std::current_exception();
      }
    }
    htmlFreeParserCtxt(ctxt);
    ctxt = nullptr;
    if (failure) std::rethrow_exception(failure);
    if (outOfMemory) throw std::bad_alloc();
    return stop;
  }

  static State& Of(void* user) { return *static_cast<State*>(user); }

  // Exceptions must not pass through the parser's C frames: each is kept, the parse stopped,
  // and the exception thrown on once the parser has returned.
  template <typename Work>
  void Guarded(Work&& work) {
    if (failure || stop) return;
    if (memory->RanOut()) return xmlStopParser(ctxt);
    try {
      work();
      if (stop) return;
      if (const auto cause = budget.CheckMemory(memory->Held())) return StopAt(*cause);
      // The parser reads on in the middle of tokens, but a callback comes between two: no
      // later element starts before this point.
      if (!open || located) {
        passed = Position(ctxt);
        ForgetElements();
        ReleasePassed(ctxt->input);
      }
    } catch (...) {
      failure = std::current_exception();
      xmlStopParser(ctxt);
    }
  }

  static int OnRead(void* user, char* buffer, int size) {
    auto& self = Of(user);
    if (self.failure || self.stop || self.memory->RanOut()) return -1;
    if (size <= 0) return 0;
    std::size_t n = 0;
    try {
      // Bytes behind the last callback are kept for an anchor that may start there; where a
      // long text brings no callback, the text callbacks are switched on until one comes.
      const std::uint64_t unpassed = self.offsets.End() - self.offsets.ByteAt(self.passed);
      if (const auto cause =
              self.budget.CheckFeed(self.offsets.End(), unpassed, self.memory->Held())) {
        // Stopping the parser inside its read breaks its buffers; refused bytes end the
        // reading, and the callbacks for what it still holds are ignored.
        self.stop = ParseStop{*cause, self.offsets.ByteAt(self.passed)};
        return -1;
      }
      self.SettleText((self.open && self.keepText) || unpassed > KeptBytes);
      n = self.Feed(buffer, static_cast<std::size_t>(size));
    } catch (...) {
      self.failure = std::current_exception();
      return -1;
    }
    return static_cast<int>(n);
  }

  // The parser's next bytes, made from the file's as its encoding says (page_encoding.h).
  // Every read is filled as far as the file goes: libxml2 looks a few bytes ahead without
  // asking for more ("<!--" as a comment's start, say), so a short read would make what it
  // sees depend on where the reader's blocks end.
  std::size_t Feed(char* buffer, std::size_t size) {
    // ISO-8859-1 changes no byte but a NUL: the file's bytes go straight to the parser.
    if (options.encoding == PageEncoding::Latin1) {
      std::size_t filled = 0;
      while (filled < size && !fileEnded) {
        const std::size_t n = reader(buffer + filled, size - filled);
        fileEnded = n == 0;
        filled += n;
      }
      offsets.Append({buffer, filled});
      ReplaceNuls(buffer, filled);
      return filled;
    }
    while (pending.size() - pendingAt < size && !fileEnded) {
      pending.erase(0, pendingAt);
      pendingAt = 0;
      raw.resize(size);
      const std::size_t n = reader(raw.data(), size);
      fileEnded = n == 0;
      offsets.Append({raw.data(), n});
      unconverted.append(raw.data(), n);
      const std::size_t used = AppendParserBytes(options.encoding, unconverted, fileEnded, pending);
      unconverted.erase(0, used);
    }
    const std::size_t n = std::min(size, pending.size() - pendingAt);
    std::memcpy(buffer, pending.data() + pendingAt, n);
    pendingAt += n;
    return n;
  }

  // The parser resets its context when it starts; only then does the record of where each
  // element begins stay switched on.
  static void OnDocument(void* user) { Of(user).ctxt->record_info = 1; }

  static void OnStart(void* user, const xmlChar* name, const xmlChar** atts) {
    auto& self = Of(user);
    self.Guarded([&] {
      self.Locate();
      EndOpenSibling(self.ctxt);
      if (const auto cause = ParseBudget::CheckElement(self.ctxt->nameNr))
        return self.StopAt(*cause);
      if (self.Track(name, 1)) return;
      if (!IsAnchorName(name)) return self.OtherElement(name, atts);
      self.Close();
      if (const char* href = AttributeOf(atts, "href")) self.OpenAnchor(href, atts);
    });
  }

  static void OnEnd(void* user, const xmlChar* name) {
    auto& self = Of(user);
    self.Guarded([&] {
      self.Locate();
      if (self.Track(name, -1)) return;
      if (IsAnchorName(name)) self.Close();
    });
  }

  static void OnText(void* user, const xmlChar* text, int length) {
    auto& self = Of(user);
    self.Guarded([&] {
      self.Locate();
      auto& kept = self.anchor.text;
      if (!self.open || !self.keepText) return self.WantText(false);
      if (kept.size() >= self.options.maxTextLength || self.hiddenText > 0) return;
      self.AppendText(kept,
                      {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)});
    });
  }

  static void OnComment(void* user, const xmlChar*) {
    auto& self = Of(user);
    self.Guarded([&] { self.Locate(); });
  }

  void OpenAnchor(const char* href, const xmlChar** atts) {
    anchor.href.clear();
    AppendTextBytes(anchor.href, href, SIZE_MAX, options.textBytes);
    anchor.text.clear();
    anchor.title.clear();
    if (const char* title = AttributeOf(atts, "title")) AppendText(anchor.title, title);
    anchor.imageAlt.clear();
    anchor.tag.clear();
    anchor.base = base;
    tagEnd = Position(ctxt);
    infoDepth = ctxt->nodeInfoNr;
    open = true;
    located = false;
    keepText = true;
    WantText(true);
  }

  // Collapsing can only shorten the text, so twice the room left is more than enough.
  void AppendText(std::string& kept, std::string_view utf8) {
    scratch.clear();
    AppendTextBytes(scratch, utf8, 2 * (options.maxTextLength - kept.size()), options.textBytes);
    AppendCollapsed(kept, scratch, options.maxTextLength);
  }

  // Follows the elements that change what a browser sees inside them, as each starts (step 1)
  // and ends (-1): true where the element stands in text only, which holds no element.
  bool Track(const xmlChar* name, int step) {
    if (HoldsOnlyText(name)) {
      textOnly = std::max(0, textOnly + step);
      return true;
    }
    if (textOnly > 0) return true;
    if (HidesText(name)) hiddenText = std::max(0, hiddenText + step);
    return false;
  }

  // The images of an open anchor lend it their alt; the first base element with an href
  // gives the page's base.
  void OtherElement(const xmlChar* name, const xmlChar** atts) {
    if (open && IsName(name, "img")) {
      if (const char* alt = AttributeOf(atts, "alt")) {
        if (!anchor.imageAlt.empty()) anchor.imageAlt += ' ';
        AppendText(anchor.imageAlt, alt);
        TrimEnd(anchor.imageAlt);
      }
    } else if (!hasBase && IsName(name, "base")) {
      if (const char* href = AttributeOf(atts, "href")) {
        AppendTextBytes(base, href, SIZE_MAX, options.textBytes);
        hasBase = true;
      }
    }
  }

  static void TrimEnd(std::string& text) {
    if (!text.empty() && text.back() == ' ') text.pop_back();
  }

  // From a callback: no callback comes after this one; the anchor still open is delivered when
  // the parser returns.
  void StopAt(ParseStop::Cause cause) {
    stop = ParseStop{cause, offsets.ByteAt(passed)};
    xmlStopParser(ctxt);
  }

  // The parser does more for text it hands over, so it hands it over only when needed. Inside
  // a callback the text callbacks may only be swapped for one that does nothing: libxml2 tests
  // a callback and then calls it, for an unknown entity ("&b") twice after one test, so a
  // pointer cleared there is called. Between reads no such test is pending, so OnRead clears.
  void WantText(bool wanted) { SetTextCallback(wanted ? &State::OnText : &State::OnNoText); }
  void SettleText(bool wanted) { SetTextCallback(wanted ? &State::OnText : nullptr); }
  void SetTextCallback(charactersSAXFunc callback) {
    if (ctxt->sax->characters == callback) return;
    ctxt->sax->characters = callback;
    ctxt->sax->cdataBlock = callback;
    ctxt->sax->ignorableWhitespace = callback;
  }
  static void OnNoText(void*, const xmlChar*, int) {}

  // Right after an element's start tag the parser pushes the record of where it began; the
  // next callback, or the end of the chunk, reads it. An element that the parser closes in its
  // own tag ("<a href=x/>") gets no record: its "<" is then the last "<a" before the tag's end.
  void Locate() {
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
    if (!begin || !StartsAnchorTag(anchor.tag)) FindTagStart();
    if (options.textWanted && !options.textWanted(anchor)) {
      keepText = false;
      WantText(false);
    }
  }

  // "<a" or "<A" in the page's encoding.
  bool StartsAnchorTag(std::string_view tag) const {
    const auto isA = [](char c) { return c == 'a' || c == 'A'; };
    switch (options.encoding) {
      case PageEncoding::Utf16Le:
        return tag.size() >= 4 && tag[0] == '<' && tag[1] == 0 && isA(tag[2]) && tag[3] == 0;
      case PageEncoding::Utf16Be:
        return tag.size() >= 4 && tag[0] == 0 && tag[1] == '<' && tag[2] == 0 && isA(tag[3]);
      case PageEncoding::Latin1:
      case PageEncoding::Utf8:
        break;
    }
    return tag.size() >= 2 && tag[0] == '<' && isA(tag[1]);
  }

  // The parser's record of where each element began is read for the last one only, and it
  // lets go of a record only at the element's end tag: one of each element it closes by
  // itself ("<p>", "<li>", "<a>" before another) would stay for the whole page.
  void ForgetElements() { ctxt->nodeInfoNr = 0; }

  void FindTagStart() {
    const auto end = offsets.ByteAt(tagEnd);
    const auto window = offsets.Bytes(0, end);
    // A big-endian UTF-16 "<" starts one byte before its 0x3C.
    const std::size_t lead = options.encoding == PageEncoding::Utf16Be ? 1 : 0;
    for (std::size_t at = window.rfind('<'); at != std::string_view::npos && at >= lead;
         at = at == 0 ? std::string_view::npos : window.rfind('<', at - 1)) {
      if (StartsAnchorTag(window.substr(at - lead))) {
        anchor.offset = end - (window.size() - (at - lead));
        anchor.tag = window.substr(at - lead);
        return;
      }
    }
    anchor.offset = end;
    anchor.tag.clear();
  }

  void Close() {
    if (!open) return;
    Locate();
    TrimEnd(anchor.text);
    TrimEnd(anchor.title);
    sink(anchor);
    open = false;
    WantText(false);
  }

  const Reader& reader;
  const Sink& sink;
  const ParseOptions& options;
  ParserMemory* memory = nullptr;
  htmlSAXHandler sax{};
  Context ctxt = nullptr;
  std::exception_ptr failure;
  ParseBudget budget;
  std::optional<ParseStop> stop;
  PageOffsets offsets;
  // The file's bytes on their way to the parser: as read, waiting for the rest of a character,
  // and made into the parser's bytes but not yet handed over.
  std::string raw;
  std::string unconverted;
  std::string pending;
  std::size_t pendingAt = 0;
  bool fileEnded = false;
  std::string base;
  bool hasBase = false;
  // The anchor whose start tag the parser read last: its "<" is known once the parser has
  // recorded the element (right after the start tag's callback), its text once it ends. Its
  // strings keep their room from anchor to anchor.
  ParsedAnchor anchor;
  std::string scratch;
  std::uint64_t tagEnd = 0;  // UTF-8 position where the start tag ended
  int infoDepth = 0;         // the parser's element records before this one
  bool open = false;
  bool located = false;
  bool keepText = true;  // the open anchor's text is wanted
  int textOnly = 0;      // the title and textarea elements open
  int hiddenText = 0;    // the script and style elements open
  // The parser's UTF-8 position at the last callback that left no anchor to locate.
  std::uint64_t passed = 0;
};

std::optional<ParseStop> AnchorParser::Parse(const Reader& read, const Sink& sink,
                                             const ParseOptions& options) {
  return State(read, sink, options).Run();
}

int AnchorParserOptions() { return LibxmlOptions; }

}  // namespace html
