#include "html/browser_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "html/anchor_parser.h"
#include "html/page_encoding.h"
#include "html/plain_bytes.h"
#include "html/text_bytes.h"
#include "links/html_escape.h"

namespace html {
namespace {

// Room for any title: a character reference never gives more UTF-8 bytes than it takes.
constexpr std::size_t MaxMarkupText = 16 * 1024;

bool IsControlByte(unsigned char b) { return b < 0x20 || b == 0x7F; }

bool IsPrintableAscii(std::string_view bytes) {
  std::uint8_t found = 0;
  for (const char c : bytes)
    found |= static_cast<std::uint8_t>(static_cast<std::uint8_t>(c - 0x20) > 0x5E);
  return found == 0;
}

// Buffers for the text on its way, kept from call to call.
std::string& Buffer(int which) {
  thread_local std::string buffers[2];
  buffers[which].clear();
  return buffers[which];
}

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0 || length == SIZE_MAX) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

// U+0080 to U+009F, the C1 controls, are 0xC2 followed by 0x80 to 0x9F.
void AppendUtf8Shown(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (IsControlByte(b)) {
      out += ' ';
    } else if (b == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      out += ' ';
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
}

void AppendWindows1252Shown(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (IsControlByte(b))
      out += ' ';
    else if (b < 0x80)
      out += c;
    else
      AppendWindows1252AsUtf8(out, b);
  }
}

// As the anchor parser collapses an anchor's text.
void AppendCollapsed(std::string& out, std::string_view text) {
  bool blank = false;
  const std::size_t start = out.size();
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 0x20) {
      blank = true;
      continue;
    }
    if (blank && out.size() > start) out += ' ';
    blank = false;
    out += c;
  }
}

// Parses page as the HTML import parses one; each anchor goes to sink.
void ParseAnchors(const std::string& page, const AnchorParser::Sink& sink) {
  std::size_t read = 0;
  const auto reader = [&](char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, page.size() - read);
    std::memcpy(buffer, page.data() + read, n);
    read += n;
    return n;
  };
  ParseOptions options;
  options.encoding = PageEncoding::Utf8;
  options.textBytes = TextBytes::Utf8;
  options.maxTextLength = MaxMarkupText;
  AnchorParser::Parse(reader, sink, options);
}

// The markup as the content of an anchor.
void AppendParsedText(std::string& out, std::string_view utf8) {
  std::string text;
  std::string alt;
  // A nested anchor ends the first one where a browser shows both texts one after the other.
  const auto sink = [&](const ParsedAnchor& anchor) {
    if (!anchor.text.empty()) AppendCollapsed(text.empty() ? text : text.append(" "), anchor.text);
    if (!anchor.imageAlt.empty())
      AppendCollapsed(alt.empty() ? alt : alt.append(" "), anchor.imageAlt);
  };
  ParseAnchors("<a href=\"\">" + std::string(utf8), sink);
  out.append(text.empty() ? alt : text);
}

// The markup as the value of an anchor's href; a quote in it stays a quote.
void AppendParsedHref(std::string& out, std::string_view utf8) {
  std::string page = "<a href=\"";
  for (const char c : utf8) {
    if (c == '"')
      page.append("&#34;");
    else
      page += c;
  }
  page.append("\">");
  bool first = true;
  ParseAnchors(page, [&](const ParsedAnchor& anchor) {
    if (first) out.append(anchor.href);
    first = false;
  });
}

// bytes as text, control characters as spaces.
void AppendShown(std::string& out, std::string_view bytes) {
  if (IsPrintableAscii(bytes))
    out.append(bytes);
  else if (IsValidUtf8(bytes))
    AppendUtf8Shown(out, bytes);
  else
    AppendWindows1252Shown(out, bytes);
}

// Without a tag or a reference the parser would give the text back as it is, collapsed.
void AppendTextOfMarkup(std::string& out, std::string_view text) {
  if (text.find_first_of("<&") == std::string_view::npos)
    AppendCollapsed(out, text);
  else
    AppendParsedText(out, text);
}

void AppendValueOfAttribute(std::string& out, std::string_view text) {
  if (text.find('&') == std::string_view::npos)
    out.append(text);
  else
    AppendParsedHref(out, text);
}

// A plain piece goes out as it is; any other is read as text, then by read, then escaped. A
// reference that read decodes may give a control character ("&#10;"): it becomes a space too.
template <typename Read>
void AppendRead(std::string& out, std::string_view bytes, bool plain, Read read) {
  if (plain) {
    out.append(bytes);
    return;
  }
  std::string& text = Buffer(0);
  AppendShown(text, bytes);
  std::string& decoded = Buffer(1);
  read(decoded, text);
  std::string& shown = Buffer(0);
  AppendUtf8Shown(shown, decoded);
  links::AppendHtmlEscaped(out, shown);
}

}  // namespace

void BrowserText::AppendText(std::string& out, std::string_view bytes) const {
  AppendRead(out, bytes, IsPlainText(bytes),
             [](std::string& shown, std::string_view text) { shown.append(text); });
}

void BrowserText::AppendMarkupText(std::string& out, std::string_view markup) const {
  AppendRead(out, markup, IsPlainMarkup(markup), AppendTextOfMarkup);
}

void BrowserText::AppendMarkupAttribute(std::string& out, std::string_view markup) const {
  AppendRead(out, markup, IsPlainText(markup), AppendValueOfAttribute);
}

}  // namespace html
