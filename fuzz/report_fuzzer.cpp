// The import report on arbitrary bytes, imported alone (a recipe input expanded to a large
// file first), read as HTML (as it is), and behind a first file: the parser survives whatever the
// file holds, the taken and taken-hidden rows are exactly the entries the import added and kept,
// and every row's href is bytes of the file at its place.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "html/html_import.h"
#include "links/errors.h"
#include "links/import.h"
#include "report/build_report.h"
#include "report/report_lines.h"
#include "tests/report/report_consistency.h"

namespace {

using namespace links;
using namespace fuzz;

class NoCaption : public StatusCaption {
 public:
  void SetCaption(std::string_view) override {}
};

// The report of the import that record watched.
void CheckReport(const report::ImportRecord& record, std::string_view bytes) {
  const report::FileReport report = BuildFileReport(record);
  FUZZ_CHECK(report.status == report::FileStatus::Unchanged);
  const std::string broken = report::testing::ReportInconsistency(report, record, bytes);
  if (!broken.empty()) Broken(broken.c_str(), __FILE__, __LINE__);
  for (const auto& line : ReportLines(report)) {
    for (const char c : line) FUZZ_CHECK(c == '\t' || static_cast<unsigned char>(c) >= 0x20);
  }
}

void ImportAndReport(const ScratchFile& file, std::string_view bytes, links::LinkList& list) {
  file.Write(bytes);
  report::ImportRecord record(file.Path());
  NoCaption caption;
  try {
    Import(file.Path(), list, caption, &record);
  } catch (const Failure&) {
    FUZZ_CHECK(record.ImportOutcome() == report::ImportRecord::Outcome::Failed);
  }
  CheckReport(record, bytes);
}

void ImportHtmlAndReport(const ScratchFile& file, std::string_view bytes, links::LinkList& list) {
  file.Write(bytes);
  auto record = report::ImportRecord::AsHtml(file.Path());
  NoCaption caption;
  try {
    html::ImportHtml(file.Path(), list, caption, &record);
  } catch (const Failure&) {
    FUZZ_CHECK(record.ImportOutcome() == report::ImportRecord::Outcome::Failed);
  }
  CheckReport(record, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile first("report-first.htm");
  static const ScratchFile second("report-second.htm");
  {
    links::MemoryLinkList list;
    ImportAndReport(first, ExpandedInput(data, size), list);
  }
  {
    // The input as it is: libxml2 reads it twice here, which large files would make the
    // target's slowest part by far.
    links::MemoryLinkList list;
    ImportHtmlAndReport(first, {reinterpret_cast<const char*>(data), size}, list);
  }
  // A second file meets the first one's entries: duplicates, and continuations that remove them.
  links::MemoryLinkList list;
  const auto [a, b] = SplitInput(data, size);
  ImportAndReport(first, a, list);
  ImportAndReport(second, b, list);
  return 0;
}
