// The bookmarks file as the window saves it: the filter its dialogs offer, and the save of a
// list with the time of the save and the titles as a browser shows them (html/browser_text.h).
#pragma once

#include <QString>
#include <string>

#include "links/link_list.h"

namespace app {

// "Bookmarks (*.html)"
QString BookmarksFilter();

// The list saved as a bookmarks file (links/bookmarks_file.h) under fileName. Leaves the list
// unchanged. Throws EInOutError; an existing file of that name then stays as it was.
void SaveBookmarksFile(const links::LinkList& list, const std::string& fileName);

}  // namespace app
