// The bookmarks file over entries made of arbitrary bytes, of either kind: whatever a title or
// address holds, the file is UTF-8 throughout, one CR LF line per entry and per folder line,
// and in every bookmark line the address and the title hold no character that would end them
// or open a tag, and every "&" opens one of the four references the file writes. The quick test
// of plain pieces agrees with the plain rule read byte by byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "html/browser_text.h"
#include "html/page_encoding.h"
#include "html/plain_bytes.h"
#include "links/bookmarks_file.h"
#include "links/entry.h"

namespace {

using namespace links;

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { written.append(bytes); }
  void Commit() override {}
  std::string written;
};

bool NotPlain(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b >= 0x7F || c == '<' || c == '&' || c == '>' || c == '"';
}

void CheckPlainTest(std::string_view bytes) {
  bool plain = true;
  bool doubleSpace = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    plain = plain && !NotPlain(bytes[i]);
    doubleSpace = doubleSpace || (i > 0 && bytes[i - 1] == ' ' && bytes[i] == ' ');
  }
  FUZZ_CHECK(html::IsPlainText(bytes) == plain);
  const bool ends = !bytes.empty() && (bytes.front() == ' ' || bytes.back() == ' ');
  FUZZ_CHECK(html::IsPlainMarkup(bytes) == (plain && !doubleSpace && !ends));
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = html::Utf8SequenceLength(bytes);
    if (length == 0 || length == SIZE_MAX) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

// Text as the file holds it: no quote, no angle bracket, "&" only as a reference.
bool IsEscapedText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' || c == '>' || c == '"') return false;
    if (c != '&') continue;
    const auto rest = text.substr(i);
    if (!rest.starts_with("&amp;") && !rest.starts_with("&lt;") && !rest.starts_with("&gt;") &&
        !rest.starts_with("&quot;"))
      return false;
  }
  return true;
}

void CheckBookmarkLine(std::string_view line) {
  constexpr std::string_view Open = "<DT><A HREF=\"";
  const auto open = line.find(Open);
  FUZZ_CHECK(open != std::string_view::npos);
  const auto hrefEnd = line.find('"', open + Open.size());
  FUZZ_CHECK(hrefEnd != std::string_view::npos);
  const auto href = line.substr(open + Open.size(), hrefEnd - open - Open.size());
  FUZZ_CHECK(IsEscapedText(href));
  const auto titleStart = line.find("\">", hrefEnd + 1);
  FUZZ_CHECK(titleStart != std::string_view::npos && line.ends_with("</A>"));
  const auto title = line.substr(titleStart + 2, line.size() - titleStart - 2 - 4);
  // A title that shows nothing is the address.
  FUZZ_CHECK(!title.empty() || href.empty());
  FUZZ_CHECK(IsEscapedText(title));
}

}  // namespace

// The input: a kind byte, then title, address and source split at the first two 0xFF 0xFF.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kind = (data[0] & 1) ? TitleKind::Markup : TitleKind::Text;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckPlainTest(rest);
  const auto cut = [&rest] {
    const auto at = rest.find("\xFF\xFF");
    const auto piece = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 2);
    return piece;
  };
  const std::string_view title = cut();
  const std::string_view address = cut();
  const std::string source(rest);

  MemoryLinkList list;
  list.AddEntry(MakeEntry(title, address),
                {KeptTitleLength(title.size(), address.size()), kind, source});
  list.AddEntry(MakeEntry("plain", "http://plain.example/"));
  StringSink sink;
  WriteBookmarks(list, html::BrowserText(), 946684800, sink);

  const std::string& file = sink.written;
  FUZZ_CHECK(IsUtf8(file));
  int bookmarks = 0;
  for (std::size_t at = 0; at < file.size();) {
    const auto end = file.find("\r\n", at);
    FUZZ_CHECK(end != std::string::npos);
    const std::string_view line(file.data() + at, end - at);
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
    if (line.find("<DT><A ") != std::string_view::npos) {
      CheckBookmarkLine(line);
      ++bookmarks;
    } else if (line.find("<DT><H3 ") != std::string_view::npos) {
      const auto name = line.find("\">");
      FUZZ_CHECK(name != std::string_view::npos && line.ends_with("</H3>"));
      FUZZ_CHECK(IsEscapedText(line.substr(name + 2, line.size() - name - 2 - 5)));
    }
    at = end + 2;
  }
  FUZZ_CHECK(bookmarks == 2);
  return 0;
}
