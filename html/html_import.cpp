/*
 * Adds the links of an HTML page to a list. A survey of the open file first gives the encoding and
 * line count; then the anchor parser pulls the same file block by block, and each anchor it finds
 * is added as an entry or reported with the reason it was not. A cancel, a full list and an early
 * parser stop all leave by exception, so entries are placed and the final caption set only after a
 * complete parse.
 */
#include "html/html_import.h"

#include "html/line_count.h"
#include "html/page_survey.h"
#include "links/counter16.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/import_lifecycle.h"
#include "links/input_file.h"

namespace html {
namespace {

// Good for one Run, since the read offset is never put back to 0. The arguments are held by
// reference or pointer and must outlive it.
class HtmlImport {
 public:
  HtmlImport(const std::string& fileName, links::InputFile& file, const PageSurvey& page,
             links::LinkList& list, links::StatusCaption& caption, HtmlImportSink* sink,
             ImportControl* control)
      : m_fileName(fileName),
        m_file(file),
        m_page(page),
        m_list(list),
        m_caption(caption),
        m_sink(sink),
        m_control(control),
        m_lines(page.encoding) {}

  void Run() {
    // Both callbacks may throw: the parser keeps the exception until libxml2 has returned, then
    // throws it on.
    const auto stop = AnchorParser::Parse(
        [this](char* buffer, std::size_t size) { return Read(buffer, size); },
        [this](const ParsedAnchor& anchor) { Take(anchor); }, ImportParseOptions(m_page));
    // By now the anchors before the stop, even one still open, have gone through Take.
    if (stop) throw EParseStopped(*stop);
  }

 private:
  // Every byte the parser gets passes here, once, in order.
  std::size_t Read(char* buffer, std::size_t size) {
    if (m_control && m_control->cancel) throw ImportCancelled();
    const std::size_t n = m_file.ReadAt(m_offset, buffer, size);
    m_offset += n;
    if (m_control) m_control->bytesRead += n;
    if (n == 0) return 0;
    m_lines.Feed({buffer, n});
    // The line count includes this block, but the found count lags: its anchors are parsed only
    // after the return.
    m_caption.SetCaption(m_progress.Format(m_lines.Lines(), m_page.lines, m_found.Value()));
    return n;
  }

  void Take(const ParsedAnchor& anchor) {
    const LinkAddress address = AddressOf(anchor, m_page.textBytes);
    if (!address.usable) return Tell(address.refusal);
    const std::string title = EntryTitleOf(anchor, address, m_page.textBytes);
    const std::string entry = links::MakeEntry(title, address.url);
    // The lookup uses title and address combined, not the address alone.
    if (m_list.ContainsEntry(entry)) return Tell(HtmlOutcome::Duplicate);
    // Added before it is counted: a page may hold more new links than the list can take, and
    // the list's refusal is the failure to report, not the count's.
    try {
      // The title is text as a browser shows it, references decoded and tags dropped.
      m_list.AddEntry(entry, {links::KeptTitleLength(title.size(), address.url.size()),
                              links::TitleKind::Text, m_fileName});
    } catch (const links::EOutOfResources&) {
      // The sink hears of the refusal first; the rethrow then ends the parse.
      Tell(HtmlOutcome::Full);
      throw;
    }
    m_found.Step();
    Tell(HtmlOutcome::Taken);
  }

  void Tell(HtmlOutcome outcome) {
    if (m_sink) m_sink->Anchor(outcome);
  }

  const std::string& m_fileName;
  links::InputFile& m_file;
  const PageSurvey& m_page;
  links::LinkList& m_list;
  links::StatusCaption& m_caption;
  HtmlImportSink* m_sink;
  ImportControl* m_control;
  LineCount m_lines;
  links::ProgressCaption m_progress;
  links::Counter16 m_found;
  std::uint64_t m_offset = 0;
};

void ImportFile(const std::string& fileName, links::LinkList& list, links::StatusCaption& caption,
                HtmlImportSink* sink, ImportControl* control) {
  links::InputFile file(fileName);
  if (sink) sink->Opened(file.Identity());
  const PageSurvey page = SurveyFile(file, [control] {
    if (control && control->cancel) throw ImportCancelled();
  });
  HtmlImport(fileName, file, page, list, caption, sink, control).Run();
  list.PlaceEntries();
  caption.SetCaption(links::CountCaption(list.EntryCount()));
}

}  // namespace

ParseOptions ImportParseOptions(const PageSurvey& page) {
  ParseOptions options;
  options.encoding = page.encoding;
  options.textBytes = page.textBytes;
  // Replaces the default of 100, which would cut longer titles. With textWanted unset, every
  // anchor's text is collected.
  options.maxTextLength = links::MaxEntryLength;
  return options;
}

void ImportHtml(const std::string& fileName, links::LinkList& list, links::StatusCaption& caption,
                HtmlImportSink* sink, ImportControl* control) {
  // The file is opened inside the callback, so a failure there passes through RunImport too.
  links::RunImport(sink, list, [&] { ImportFile(fileName, list, caption, sink, control); });
}

}  // namespace html
