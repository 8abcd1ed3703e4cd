// The HTML import on arbitrary bytes, into an empty list and into one that holds entries, and
// from two files in a row. The list stays sorted without duplicates, every new entry is a web
// address of at least 10 bytes with no control byte, the import tells every anchor once, and
// what it took is what the list gained. The anchors are checked against a second reading:
// libxml2 reads the whole page at once from memory, to its last byte, and the streaming parse
// in small blocks must list as many anchors, so that an anchor lost on the way (a parser that
// gives up early, the blocks, the feed, the offsets) fails the target.
#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "html/anchor_parser.h"
#include "html/html_import.h"
#include "html/implied_end.h"
#include "html/page_encoding.h"
#include "html/page_survey.h"
#include "links/entry.h"
#include "links/errors.h"
#include "tests/links/caption_recorder.h"

namespace {

using namespace fuzz;

class Told : public html::HtmlImportSink {
 public:
  void Started(int) override {}
  void Opened(const links::FileIdentity&) override {}
  void Anchor(html::HtmlOutcome outcome) override {
    ++anchors;
    if (outcome == html::HtmlOutcome::Taken) ++taken;
  }
  void Finished(int) override { finished = true; }
  void Failed(links::FailureCause, std::string_view, int) override { failed = true; }
  int anchors = 0;
  int taken = 0;
  bool finished = false;
  bool failed = false;
};

bool StartsFolded(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// A separator followed by a web address of at least 10 bytes. The first separator need not
// be it: a title may hold the separator's bytes, as it may in the old import.
bool HoldsWebAddress(std::string_view entry) {
  for (auto at = entry.find(links::EntrySeparator); at != std::string_view::npos;
       at = entry.find(links::EntrySeparator, at + 1)) {
    const auto url = entry.substr(at + links::EntrySeparator.size());
    if ((StartsFolded(url, "http://") || StartsFolded(url, "https://")) && url.size() >= 10)
      return true;
  }
  return false;
}

struct AnchorCount {
  int anchors = 0;
  int textOnly = 0;  // title and textarea elements open, whose markup a browser reads as text
};

AnchorCount& CountOf(void* context) {
  return *static_cast<AnchorCount*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

bool HoldsOnlyText(const xmlChar* name) {
  return xmlStrEqual(name, BAD_CAST "title") || xmlStrEqual(name, BAD_CAST "textarea");
}

// The element names as the parser gives them: "x:a" is no anchor, for it as for a browser.
// (Its tree would call it "a".)
void CountAnchor(void* context, const xmlChar* name, const xmlChar** atts) {
  // The elements stand as they do for the streaming parse, which ends a <dt> at the next.
  html::EndOpenSibling(static_cast<htmlParserCtxtPtr>(context));
  AnchorCount& count = CountOf(context);
  if (HoldsOnlyText(name)) ++count.textOnly;
  if (count.textOnly > 0 || !xmlStrEqual(name, BAD_CAST "a") || !atts) return;
  for (; atts[0]; atts += 2) {
    if (xmlStrEqual(atts[0], BAD_CAST "href")) {
      ++count.anchors;
      return;
    }
  }
}

void CountEnd(void* context, const xmlChar* name) {
  AnchorCount& count = CountOf(context);
  if (HoldsOnlyText(name) && count.textOnly > 0) --count.textOnly;
}

// Where the parser stood when it ended the document: a parser that gives up early (as it did
// at a NUL) loses every anchor behind that point.
std::ptrdiff_t unreadAtEnd = 0;

void EndDocument(void* context) {
  const auto ctxt = static_cast<htmlParserCtxtPtr>(context);
  unreadAtEnd = ctxt->input ? ctxt->input->end - ctxt->input->cur : 0;
  xmlSAX2EndDocument(context);
}

// The anchors libxml2 reads in the whole page at once from memory, given the bytes as the
// feed makes them; the parser must have read them all.
int AnchorsInMemory(std::string_view bytes, html::PageEncoding encoding) {
  std::string parserBytes;
  html::AppendParserBytes(encoding, bytes, true, parserBytes);
  htmlSAXHandler sax{};
  sax.startElement = &CountAnchor;
  sax.endElement = &CountEnd;
  sax.endDocument = &EndDocument;
  htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
  *ctxt->sax = sax;
  AnchorCount count;
  ctxt->_private = &count;
  unreadAtEnd = -1;
  const htmlDocPtr doc =
      htmlCtxtReadMemory(ctxt, parserBytes.data(), static_cast<int>(parserBytes.size()), nullptr,
                         html::ParserEncodingName(encoding), html::AnchorParserOptions());
  if (doc) xmlFreeDoc(doc);
  htmlFreeParserCtxt(ctxt);
  FUZZ_CHECK(unreadAtEnd == 0);
  return count.anchors;
}

// The anchors the streaming parse lists, as the parser's UTF-8.
std::vector<std::string> StreamedHrefs(std::string_view bytes, html::PageEncoding encoding) {
  std::vector<std::string> hrefs;
  std::size_t at = 0;
  html::ParseOptions options;
  options.encoding = encoding;
  options.textBytes = html::TextBytes::Utf8;
  html::AnchorParser::Parse(
      [&](char* buffer, std::size_t size) {
        // Small, uneven blocks cut characters and tags everywhere.
        const std::size_t n = std::min({size, bytes.size() - at, 1 + at % 61});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
      },
      [&](const html::ParsedAnchor& anchor) { hrefs.push_back(anchor.href); }, options);
  // A parser that gives up early asks for no more: it would lose every anchor behind.
  FUZZ_CHECK(at == bytes.size());
  return hrefs;
}

// The number of anchors of the page, read twice.
int CheckAnchors(std::string_view bytes) {
  html::PageSurveyor surveyor;
  surveyor.Feed(bytes);
  const auto encoding = surveyor.Finish().encoding;
  const int reference = AnchorsInMemory(bytes, encoding);
  const auto streamed = StreamedHrefs(bytes, encoding);
  // The same number of anchors. (Not the same hrefs: libxml2 copies some attribute values
  // wrongly when they hold a "&" and are long, and how depends on where its buffers end.)
  FUZZ_CHECK(static_cast<int>(streamed.size()) == reference);
  return reference;
}

// anchors: how many the page has, where known.
void ImportHtml(const ScratchFile& file, std::string_view bytes, links::MemoryLinkList& list,
                int anchors = -1) {
  file.Write(bytes);
  const auto before = Entries(list);
  links::testing::CaptionRecorder caption;
  Told told;
  try {
    html::ImportHtml(file.Path(), list, caption, &told);
    FUZZ_CHECK(told.finished);
    FUZZ_CHECK(anchors < 0 || told.anchors == anchors);
    FUZZ_CHECK(caption.captions.back() == links::CountCaption(list.EntryCount()));
  } catch (const links::EOutOfResources&) {
    FUZZ_CHECK(told.failed);
  }
  FUZZ_CHECK(list.EntryCount() == static_cast<int>(before.size()) + told.taken);
  const auto after = Entries(list);
  CheckListShape(after);
  for (int i = 0; i < list.EntryCount(); ++i) {
    const std::string_view entry = list.EntryAt(i);
    if (std::find(before.begin(), before.end(), entry) != before.end()) continue;
    FUZZ_CHECK(HoldsWebAddress(entry));
    for (const char c : entry) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    // Split where the import ended the title: the address is the one it took, whole.
    const std::string_view url = links::EntryURL(list, i);
    FUZZ_CHECK((StartsFolded(url, "http://") || StartsFolded(url, "https://")) && url.size() >= 10);
    FUZZ_CHECK(list.FactsAt(i).kind == links::TitleKind::Text);
    FUZZ_CHECK(list.FactsAt(i).source == file.Path());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile first("html-first.htm");
  static const ScratchFile second("html-second.htm");
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  const int anchors = CheckAnchors(whole);
  {
    links::MemoryLinkList list;
    ImportHtml(first, whole, list, anchors);
  }
  links::MemoryLinkList list;
  for (const auto& entry : PrefilledEntries()) list.AddEntry(entry);
  const auto [a, b] = SplitInput(data, size);
  ImportHtml(first, a, list);
  ImportHtml(second, b, list);
  return 0;
}
