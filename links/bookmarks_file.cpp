#include "links/bookmarks_file.h"

#include <unordered_map>

#include "links/html_escape.h"

namespace links {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Indent = "    ";

constexpr std::string_view Header[] = {
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
    "<TITLE>Bookmarks</TITLE>",
    "<H1>Bookmarks</H1>",
    "<DL><p>",
};

std::string_view lastComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.empty() ? path : name;
}

// The folders in the order of their first entries, and the entries grouped by folder, each
// group in list order: first those whose source is not known, then each folder's.
struct Folders {
  std::vector<std::string_view> sources;
  std::vector<std::size_t> order;
  // Where each group starts in order; the unknown source's group is 0, folder f's is f + 1.
  std::vector<std::size_t> starts;
};

Folders foldersOf(std::span<const BookmarkEntry> entries) {
  Folders folders;
  std::vector<std::size_t> groupOf;
  groupOf.reserve(entries.size());
  std::unordered_map<std::string_view, std::size_t> index;
  for (const BookmarkEntry& entry : entries) {
    if (entry.source.empty()) {
      groupOf.push_back(0);
      continue;
    }
    const auto [at, added] = index.try_emplace(entry.source, index.size() + 1);
    if (added) folders.sources.push_back(entry.source);
    groupOf.push_back(at->second);
  }
  folders.starts.assign(folders.sources.size() + 2, 0);
  for (const std::size_t group : groupOf) ++folders.starts[group + 1];
  for (std::size_t g = 1; g < folders.starts.size(); ++g)
    folders.starts[g] += folders.starts[g - 1];
  folders.order.resize(entries.size());
  std::vector<std::size_t> next(folders.starts.begin(), folders.starts.end() - 1);
  for (std::size_t i = 0; i < entries.size(); ++i) folders.order[next[groupOf[i]]++] = i;
  return folders;
}

class BookmarksWriter {
 public:
  BookmarksWriter(ByteSink& sink, const BookmarkText& text, std::int64_t saveTime)
      : m_sink(sink), m_text(text), m_date(std::to_string(saveTime)) {}

  void write(std::span<const BookmarkEntry> entries) {
    for (const std::string_view line : Header) fixedLine(line);
    const Folders folders = foldersOf(entries);
    writeGroup(entries, folders, 0, 1);
    for (std::size_t f = 0; f < folders.sources.size(); ++f) {
      folderHeading(folders.sources[f]);
      fixedLine(Indent, "<DL><p>");
      writeGroup(entries, folders, f + 1, 2);
      fixedLine(Indent, "</DL><p>");
    }
    fixedLine("</DL><p>");
    m_sink.Commit();
  }

 private:
  void writeGroup(std::span<const BookmarkEntry> entries, const Folders& folders, std::size_t group,
                  int depth) {
    for (std::size_t at = folders.starts[group]; at < folders.starts[group + 1]; ++at)
      bookmark(entries[folders.order[at]], depth);
  }

  // A markup entry's address is an attribute of the page, whose references a browser decodes.
  void bookmark(const BookmarkEntry& entry, int depth) {
    const bool markup = entry.kind == TitleKind::Markup;
    m_address.clear();
    if (markup)
      m_text.AppendMarkupAttribute(m_address, entry.address);
    else
      m_text.AppendText(m_address, entry.address);
    m_shown.clear();
    if (markup)
      m_text.AppendMarkupText(m_shown, entry.title);
    else
      m_text.AppendText(m_shown, entry.title);
    startLine(depth);
    m_line.append("<DT><A HREF=\"");
    AppendHtmlEscaped(m_line, m_address);
    m_line.append("\" ADD_DATE=\"").append(m_date).append("\">");
    AppendHtmlEscaped(m_line, m_shown.empty() ? m_address : m_shown);
    m_line.append("</A>");
    endLine();
  }

  void folderHeading(std::string_view source) {
    startLine(1);
    m_line.append("<DT><H3 ADD_DATE=\"").append(m_date);
    m_line.append("\" LAST_MODIFIED=\"").append(m_date).append("\">");
    escapedText(lastComponent(source));
    m_line.append("</H3>");
    endLine();
  }

  void escapedText(std::string_view bytes) {
    m_shown.clear();
    m_text.AppendText(m_shown, bytes);
    AppendHtmlEscaped(m_line, m_shown);
  }

  void fixedLine(std::string_view line) { fixedLine({}, line); }
  void fixedLine(std::string_view indent, std::string_view line) {
    m_line.assign(indent).append(line);
    endLine();
  }

  void startLine(int depth) {
    m_line.clear();
    for (int level = 0; level < depth; ++level) m_line.append(Indent);
  }
  void endLine() {
    m_line.append(LineEnd);
    m_sink.Write(m_line);
  }

  ByteSink& m_sink;
  const BookmarkText& m_text;
  const std::string m_date;
  std::string m_line;
  std::string m_address;
  std::string m_shown;
};

}  // namespace

std::vector<BookmarkEntry> BookmarkEntriesOf(const LinkList& list) {
  std::vector<BookmarkEntry> entries;
  const int n = list.EntryCount();
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const EntryFacts facts = list.FactsAt(i);
    const std::string_view entry = list.EntryAt(i);
    entries.push_back({EntryTitle(entry, facts.titleLength), EntryURL(entry, facts.titleLength),
                       facts.kind, facts.source});
  }
  return entries;
}

void WriteBookmarks(std::span<const BookmarkEntry> entries, const BookmarkText& text,
                    std::int64_t saveTime, const std::string& fileName) {
  OutputFileSink file(fileName);
  WriteBookmarks(entries, text, saveTime, file);
}

void WriteBookmarks(std::span<const BookmarkEntry> entries, const BookmarkText& text,
                    std::int64_t saveTime, ByteSink& sink) {
  BookmarksWriter(sink, text, saveTime).write(entries);
}

}  // namespace links
