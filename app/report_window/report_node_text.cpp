/*
 * These functions compose the text shown for commands, files, reasons and anchors. The short lines
 * and the longer details draw on the same report fields, and the wording for reasons comes from
 * one table indexed by the reason's value. Stored bytes pass through TextFromBytes before they
 * join a line, while fixed wording is appended directly.
 */
#include "app/report_window/report_node_text.h"

#include <QDateTime>
#include <QLocale>
#include <array>
#include <chrono>

#include "app/widgets/entry_text.h"
#include "links/errors.h"
#include "report/import_log.h"

namespace app {
namespace {

// The brief follows the count and keyword in ReasonLine(); the meaning is the full explanation
// from ReasonMeaning(). The table depends on position: a reason inserted in the enum needs its row
// at the same place, and a row left out at the end still compiles but holds null pointers.
struct ReasonText {
  const char16_t* brief;
  const char16_t* meaning;
};

// In the order of report::Reason.
constexpr std::array<ReasonText, report::ReasonCount> Texts = {{
    {u"past the first 255 bytes of its line, or behind a 0x1A byte",
     u"Linkfang reads the first 255 bytes of each line and stops at a 0x1A byte. A line ends "
     u"only at CR: a file with LF line ends is one long line."},
    {u"not an http:// address",
     u"Only addresses that begin with http:// or HTTP:// are taken: not https://, mailto:, "
     u"ftp:, relative addresses or fragments. Read as HTML, https:// is taken as well."},
    {u"a relative address, and no base for it",
     u"Read as HTML, a relative address is taken only where the page's <base href> is an "
     u"http:// or https:// address to resolve it against."},
    {u"written otherwise than <a href=\"http://",
     u"Linkfang finds an anchor written exactly <a href=\"http://, <A HREF=\"http://, "
     u"<a href=\"HTTP:// or <A HREF=\"HTTP://: other quotes, other attributes before href, "
     u"mixed case or extra spaces hide it."},
    {u"another anchor of its line came first",
     u"Linkfang takes one anchor a line; the four spellings are tried in turn, so the one "
     u"taken can stand further right."},
    {u"the address has fewer than 10 bytes", u"An address shorter than 10 bytes is not taken."},
    {u"the list was full",
     u"The list holds at most 32767 entries; once it is full, the import ends with "
     u"\u201c%1\u201d and takes nothing more."},
    {u"the list held it already",
     u"The list already held the same title and address, from this file or an earlier one."},
    {u"taken, then replaced by its title's next line",
     u"Its title went on on the next line: the list keeps the entry with the whole title, "
     u"under that later row."},
    {u"the list gained it", u"The list gained this entry."},
    {u"taken from a comment, a script or a style",
     u"Linkfang took an entry where a browser shows no link: inside a comment, a script or a "
     u"style."},
}};

// With at(), a value beyond the table throws std::out_of_range instead of reading past its end.
const ReasonText& TextOf(report::Reason reason) {
  return Texts.at(static_cast<std::size_t>(reason));
}

// The length is passed along because a string_view need not end in a null byte.
QString Keyword(report::Reason reason) {
  const std::string_view word = report::ReasonKeyword(reason);
  return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

constexpr QStringView Dash = u" \u2014 ";

// The file's name, its summary where there is one, then its folder.
QString FileLine(std::string_view path, const report::FileReport* report) {
  // The path splits at its last slash: "/data/old/a.htm" gives the name "a.htm" and the folder
  // "/data/old". Without a slash the whole path is the name and no folder follows.
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  QString line = TextFromBytes(name);
  if (report != nullptr) line.append(Dash).append(TextFromBytes(report->summary));
  // For a file directly under the root, such as "/a.htm", the slash is at 0; keeping at least one
  // character shows the folder as "/" rather than as nothing.
  if (slash != std::string_view::npos)
    line.append(Dash).append(TextFromBytes(path.substr(0, std::max<std::size_t>(slash, 1))));
  return line;
}

}  // namespace

// Gives for example "Import at 14:05 — 3 files", with the time in the system locale's short
// format. Only the time of day is kept, so commands from different days are not told apart by this
// line. A count of 0 takes the plural.
QString CommandLine(const report::ImportCommand& command) {
  const bool drop = command.CommandKind() == report::ImportCommand::Kind::Drop;
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(command.Started().time_since_epoch());
  const QTime started = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count()).time();
  QString line = drop ? QStringLiteral("Drop at ") : QStringLiteral("Import at ");
  line.append(QLocale::system().toString(started, QLocale::ShortFormat)).append(Dash);
  const auto files = static_cast<qsizetype>(command.FileCount());
  line.append(QString::number(files));
  return line.append(files == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
}

QString FileLine(const report::FileReport& report) { return FileLine(report.path, &report); }

// For a file whose report is not at hand: the null report leaves out the summary, so only name and
// folder appear.
QString PendingFileLine(std::string_view path) { return FileLine(path, nullptr); }

// Builds one string with a line break before each further part, so an absent part leaves no blank
// line. Line counts appear only for a file whose status is Unchanged.
QString FileDetails(const report::FileReport& report) {
  QString details = TextFromBytes(report.path);
  details.append(u'\n').append(TextFromBytes(report.summary));
  // A file that was not read has its outcome for a summary.
  if (report.outcome != report.summary) details.append(u'\n').append(TextFromBytes(report.outcome));
  if (report.status == report::FileStatus::Unchanged && report.readAsHtml) {
    details.append(QStringLiteral("\nread as HTML, lines (at LF, CR LF or CR): "))
        .append(QString::number(report.lineCount));
  } else if (report.status == report::FileStatus::Unchanged) {
    // The kind of line end and the end mark are mentioned only for a file not read as HTML; the
    // HTML branch gives just its line count.
    details.append(QStringLiteral("\nline ends: "))
        .append(TextFromBytes(report::LineEndsText(report.lineEnds)));
    details.append(QStringLiteral(", lines: ")).append(QString::number(report.lineCount));
    if (report.endMark) details.append(QStringLiteral(", the reading ended at a 0x1A byte"));
  }
  if (!report.hint.empty()) details.append(u'\n').append(TextFromBytes(report.hint));
  return details;
}

// A count of 3 gives "3 ", the reason's keyword, ": " and the brief text.
QString ReasonLine(report::Reason reason, int count) {
  QString line = QString::number(count);
  line.append(u' ').append(Keyword(reason)).append(QStringView(u": "));
  return line.append(QStringView(TextOf(reason).brief));
}

// Only the text for Full holds a %1, so only that one goes through arg(); Qt warns when arg()
// finds no place marker.
QString ReasonMeaning(report::Reason reason) {
  const QString meaning = QStringView(TextOf(reason).meaning).toString();
  // The failure's own words, as its error box shows them.
  if (reason == report::Reason::Full)
    return meaning.arg(TextFromBytes(links::CauseText(links::FailureCause::OutOfResources)));
  return meaning;
}

// Line number and keyword come first, then the address, then the anchor's text, each on its own
// line. When hrefCut is 40, the address is followed by "… (40 more bytes)", so a shortened address
// is not taken for the whole one.
QString AnchorDetails(const report::ReportRow& row) {
  QString details = QStringLiteral("Line ");
  details.append(QString::number(row.line)).append(QStringView(u", ")).append(Keyword(row.reason));
  details.append(u'\n').append(TextFromBytes(row.href));
  if (row.hrefCut > 0)
    details.append(
        QStringLiteral(" \u2026 (%1 more bytes)").arg(static_cast<qulonglong>(row.hrefCut)));
  details.append(u'\n').append(TextFromBytes(row.text));
  return details;
}

}  // namespace app
