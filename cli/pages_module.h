// What linkfang-collect does through the HTML parser: reading pages as HTML (--html), the
// import report (--report), the hint for a file that gave nothing, and the titles of a
// bookmarks file (--bookmarks), whose markup only a parser reads as a browser shows it. It is built
// as a module of its own, liblinkfang-pages.so, which the program loads (cli/load_pages_module.h)
// only when a command needs it, so that every other run starts without libxml2 and what libxml2
// brings (ICU, lzma, zlib). Both sides are built together from this header, so the C++ types
// cross between them as they are; exceptions pass through as from any other call.
#pragma once

#include <memory>
#include <string>

#include "cli/import_tape.h"
#include "links/bookmarks_file.h"
#include "links/byte_sink.h"
#include "links/captions.h"
#include "links/link_list.h"
#include "links/step_sink.h"

namespace cli {

// The reports of one run's imports, one a file in the order the files were imported.
class ImportReports {
 public:
  virtual ~ImportReports() = default;
  // The record of the old import of path: hand it to links::Import. Valid as long as the
  // reports.
  virtual links::ImportSink& RecordImport(const std::string& path) = 0;
  // html::ImportHtml of path into list, recorded. Throws what it throws.
  virtual void ImportHtml(const std::string& path, links::LinkList& list,
                          links::StatusCaption& caption) = 0;
  // Builds each file's report in turn and writes its lines to out, each report let go once
  // written. Throws what out throws, and std::bad_alloc.
  virtual void Write(links::ByteSink& out) const = 0;
};

struct PagesModule {
  // The version of the program the module was built with: the program uses only its own.
  const char* version;
  // html::ImportHtml without a record. Throws what it throws.
  void (*importHtml)(const std::string& path, links::LinkList& list, links::StatusCaption& caption);
  // Reports without a file yet.
  std::unique_ptr<ImportReports> (*newReports)();
  // What cli::ZeroYieldHint gives for path and its tape once the module is loaded.
  std::string (*zeroYieldHint)(const std::string& path, const ImportTape& tape);
  // What a browser shows for the list's bytes (html/browser_text.h), for --bookmarks.
  const links::BookmarkText& (*bookmarkText)();
};

// The module's one exported function, by this name: it gives the module's PagesModule.
using PagesModuleEntry = const PagesModule* (*)();
inline constexpr const char* PagesModuleEntryName = "linkfang_pages_module";

}  // namespace cli
