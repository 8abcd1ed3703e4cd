/*
 * Passes a list on to links::WriteBookmarks with the browser's text rules and the current time,
 * and names the file filter.
 */
#include "app/main_window/bookmarks_save.h"

#include <ctime>

#include "html/browser_text.h"
#include "links/bookmarks_file.h"

namespace app {

QString BookmarksFilter() { return QStringLiteral("Bookmarks (*.html)"); }

void SaveBookmarksFile(const links::LinkList& list, const std::string& fileName) {
  links::WriteBookmarks(list, html::BrowserText(), std::time(nullptr), fileName);
}

}  // namespace app
