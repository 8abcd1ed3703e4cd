/*
 * Puts links::Reason values into words: ReasonLine gives a count, the keyword and a brief cause,
 * ReasonMeaning the longer explanation. Both look the reason up by its value in one table.
 */
#include "app/report_reason_text.h"

#include <array>

namespace app {
namespace {

// Both members point to literals, which last as long as the program, so the table owns nothing.
struct ReasonText {
  const char16_t* brief;
  const char16_t* meaning;
};

// In the order of links::Reason.
constexpr std::array<ReasonText, links::ReasonCount> Texts = {{
    {u"past the first 255 bytes of its line, or behind a 0x1A byte",
     u"Linkfang reads the first 255 bytes of each line and stops at a 0x1A byte. A line ends "
     u"only at CR: a file with LF line ends is one long line."},
    {u"not an http:// address",
     u"Only addresses that begin with http:// or HTTP:// are taken: not https://, mailto:, "
     u"ftp:, relative addresses or fragments."},
    {u"written otherwise than <a href=\"http://",
     u"Linkfang finds an anchor written exactly <a href=\"http://, <A HREF=\"http://, "
     u"<a href=\"HTTP:// or <A HREF=\"HTTP://: other quotes, other attributes before href, "
     u"mixed case or extra spaces hide it."},
    {u"another anchor of its line came first",
     u"Linkfang takes one anchor a line; the four spellings are tried in turn, so the one "
     u"taken can stand further right."},
    {u"the address has fewer than 10 bytes", u"An address shorter than 10 bytes is not taken."},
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

}  // namespace

// The enumerator's value picks the row, so Texts must follow the order of links::Reason exactly;
// at() throws std::out_of_range for a value past its end. The count is written as given, 0
// included: with 4, the first row's line starts with "4", then the keyword, a colon and the brief
// text.
QString ReasonLine(links::Reason reason, int count) {
  const ReasonText& text = Texts.at(static_cast<std::size_t>(reason));
  const std::string_view keyword = links::ReasonKeyword(reason);
  QString line = QString::number(count);
  line.append(u' ').append(
      QString::fromLatin1(keyword.data(), static_cast<qsizetype>(keyword.size())));
  return line.append(QStringView(u": ")).append(QStringView(text.brief));
}

// toString() copies the literal, so the caller gets a string of its own.
QString ReasonMeaning(links::Reason reason) {
  return QStringView(Texts.at(static_cast<std::size_t>(reason)).meaning).toString();
}

}  // namespace app
