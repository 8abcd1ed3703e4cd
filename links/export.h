// The two forms in which the collection is saved. Both write every line with CR LF and every
// byte as the list holds it, and replace the named file only once it is written whole.
#pragma once

#include <string>
#include <string_view>

#include "links/captions.h"
#include "links/link_list.h"

namespace links {

// The HTML page of list items, one per entry, dated dateText. Leaves the list unchanged.
// Throws EInOutError; an existing file of that name then stays as it was.
void WriteLinkPage(const LinkList& list, const std::string& fileName, std::string_view dateText);

// One URL a line. While writing, the list shows the bare URLs; once the file is in place the
// list is emptied and the caption shows the count. Throws EFCreateError when the file cannot
// be created and EWriteError when writing it fails; the list then holds its entries as before
// (unselected) and the caption and an existing file of that name are unchanged.
void WriteUrlList(LinkList& list, const std::string& fileName, StatusCaption& caption);

}  // namespace links
