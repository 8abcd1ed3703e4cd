// The collection saved as an HTML page of list items, one per entry, to be pasted into the
// user's own pages. Every line ends with CR LF; a markup title and its address are written as
// the list holds them, a text title and its address with "&", "<", ">" and '"' escaped; the
// named file is replaced only once it is written whole.
#pragma once

#include <string>
#include <string_view>

#include "links/byte_sink.h"
#include "links/link_list.h"

namespace links {

// The page for the list, dated dateText. Leaves the list unchanged.
// Throws EInOutError; an existing file of that name then stays as it was.
void WriteLinkPage(const LinkList& list, const std::string& fileName, std::string_view dateText);

// The same page, titled with fileName, written to sink and committed. Throws EInOutError.
void WriteLinkPage(const LinkList& list, ByteSink& sink, std::string_view fileName,
                   std::string_view dateText);

}  // namespace links
