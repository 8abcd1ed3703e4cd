// Where libxml2 keeps open an element that HTML ends by itself. The HTML rules end an open
// `dt` or `dd` where the next `dt` or `dd` starts; libxml2 2.9 ends only the other of the two,
// so that a `dt` stays open inside the `dt` before it. A bookmarks file, one `<DT>` a line in a
// folder, would then hold one element open for every bookmark in it, where a browser holds one.
#pragma once

struct _xmlParserCtxt;

namespace html {

// Called as the parser starts an element, with the element on top of its stack: ends the `dt`
// or `dd` right below a `dt` or `dd`, taking it off the stack as libxml2 would had it ended it
// itself. Its end goes unannounced (no callback here waits for the end of either).
void EndOpenSibling(_xmlParserCtxt* ctxt);

}  // namespace html
