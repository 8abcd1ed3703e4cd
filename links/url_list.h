// The collection saved as a plain list of URLs, one a line with CR LF; saving it empties the
// list. The named file is replaced only once it is written whole.
#pragma once

#include <string>

#include "links/byte_sink.h"
#include "links/captions.h"
#include "links/link_list.h"

namespace links {

// While writing, the list shows the bare URLs; once the file is in place the list is emptied
// and the caption shows the count. Throws EFCreateError when the file cannot be created and
// EWriteError when writing it fails; the list then holds its entries as before (unselected)
// and the caption and an existing file of that name are unchanged.
void WriteUrlList(LinkList& list, const std::string& fileName, StatusCaption& caption);

// The same list written to sink and committed, with the same effect on the list and the
// caption. Throws EWriteError when the sink fails.
void WriteUrlList(LinkList& list, ByteSink& sink, StatusCaption& caption);

}  // namespace links
