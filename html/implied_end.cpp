#include "html/implied_end.h"

#include <libxml/parser.h>

#include <string_view>

namespace html {
namespace {

// The parser gives element names in lower case.
bool IsTermOrDescription(const xmlChar* name) {
  const std::string_view n(reinterpret_cast<const char*>(name));
  return n == "dt" || n == "dd";
}

}  // namespace

void EndOpenSibling(xmlParserCtxtPtr ctxt) {
  const int top = ctxt->nameNr - 1;
  if (top < 1 || !IsTermOrDescription(ctxt->nameTab[top]) ||
      !IsTermOrDescription(ctxt->nameTab[top - 1]))
    return;
  // The names belong to the parser's dictionary: dropping one from the stack frees nothing.
  ctxt->nameTab[top - 1] = ctxt->nameTab[top];
  ctxt->nameNr = top;
  ctxt->name = ctxt->nameTab[top - 1];
}

}  // namespace html
