/*
 * Feeds the bytes to libxml2 with a zeroed SAX handler table, so the parser finds no callback to
 * call; context and any resulting document last for one call.
 */
#include "bench/bare_parse.h"

#include <libxml/HTMLparser.h>

#include <new>

#include "html/anchor_parser.h"

namespace bench {

void ParseOnly(std::string_view bytes) {
  htmlSAXHandler sax{};
  xmlInitParser();
  const htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
  if (!ctxt) throw std::bad_alloc();
  *ctxt->sax = sax;
  const htmlDocPtr doc = htmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()),
                                            nullptr, "ISO-8859-1", html::AnchorParserOptions());
  if (doc) xmlFreeDoc(doc);
  htmlFreeParserCtxt(ctxt);
}

}  // namespace bench
