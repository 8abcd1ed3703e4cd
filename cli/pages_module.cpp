// The module liblinkfang-pages.so: the libraries that read pages as HTML (html/, report/)
// behind the one entry that cli/pages_module.h names. Only that entry is exported; the
// libraries linked in stay the module's own.
#include "cli/pages_module.h"

#include <cstddef>
#include <deque>
#include <new>
#include <string_view>

#include "html/browser_text.h"
#include "html/html_import.h"
#include "links/errors.h"
#include "report/build_report.h"
#include "report/choose_yield.h"
#include "report/import_record.h"
#include "report/report_lines.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace cli {
namespace {

class Reports final : public ImportReports {
 public:
  links::ImportSink& RecordImport(const std::string& path) override {
    return m_records.emplace_back(path);
  }

  void ImportHtml(const std::string& path, links::LinkList& list,
                  links::StatusCaption& caption) override {
    html::ImportHtml(path, list, caption,
                     &m_records.emplace_back(report::ImportRecord::AsHtml(path)));
  }

  void Write(links::ByteSink& out) const override {
    for (const auto& record : m_records) {
      report::ForEachReportLine(report::BuildFileReport(record), [&](std::string_view line) {
        out.Write(line);
        out.Write("\n");
      });
    }
  }

 private:
  // A deque, so that a record handed to an import stays where it is while others are added.
  std::deque<report::ImportRecord> m_records;
};

void ImportHtml(const std::string& path, links::LinkList& list, links::StatusCaption& caption) {
  html::ImportHtml(path, list, caption);
}

std::unique_ptr<ImportReports> NewReports() { return std::make_unique<Reports>(); }

// The report that the window would show of the file, and the one decision the window takes
// from it.
std::string ZeroYieldHint(const std::string& path, const ImportTape& tape) {
  report::FileReport built;
  report::ImportRecord record(path);
  try {
    tape.Play(record);
    built = report::BuildFileReport(record);
  } catch (const std::bad_alloc&) {
    return {};
  }
  const std::string start = "linkfang-collect: " + report::Escaped(path);
  switch (report::ChooseYield(built, record)) {
    case report::Yield::Held: {
      const int links = report::HeldLinks(built);
      return start + ": its " + std::to_string(links) + (links == 1 ? " link was" : " links were") +
             " already in the list\n";
    }
    case report::Yield::Missed: {
      const std::size_t anchors = built.rows.size();
      return start + ": no entry taken from its " + std::to_string(anchors) +
             (anchors == 1 ? " anchor" : " anchors") +
             "; --report says why, --html reads the page as a browser does\n";
    }
    default:
      return {};
  }
}

const links::BookmarkText& BookmarkText() {
  static const html::BrowserText text;
  return text;
}

constexpr PagesModule Module = {LINKFANG_VERSION, ImportHtml, NewReports, ZeroYieldHint,
                                BookmarkText};

}  // namespace
}  // namespace cli

extern "C" __attribute__((visibility("default"))) const cli::PagesModule* linkfang_pages_module() {
  return &cli::Module;
}
