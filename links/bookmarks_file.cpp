#include "links/bookmarks_file.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "links/entry.h"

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

std::string_view LastComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.empty() ? path : name;
}

// Of an entry's facts what the lines need: where its title ends, and its kind. Kept in eight
// bytes an entry, a quarter of the facts themselves, for the lines written after the folders
// are known.
struct Split {
  std::uint32_t titleLength;  // UINT32_MAX for NoSeparator
  TitleKind kind;

  static Split Of(const EntryFacts& facts) {
    return {facts.titleLength == NoSeparator ? UINT32_MAX
                                             : static_cast<std::uint32_t>(facts.titleLength),
            facts.kind};
  }
  std::size_t Length() const { return titleLength == UINT32_MAX ? NoSeparator : titleLength; }
};

// The folders in the order of their first entries, and the list's positions grouped by
// folder, each group in list order: first those whose source is not known, then each
// folder's. The entries' facts are read once, here.
struct Folders {
  std::vector<Split> splits;
  std::vector<std::string_view> sources;
  std::vector<std::uint32_t> order;
  // Where each group starts in order; the unknown source's group is 0, folder f's is f + 1.
  std::vector<std::uint32_t> starts;
};

Folders FoldersOf(const LinkList& list) {
  const auto n = static_cast<std::uint32_t>(list.EntryCount());
  Folders folders;
  std::vector<std::uint32_t> groupOf;
  groupOf.reserve(n);
  folders.splits.reserve(n);
  std::unordered_map<std::string_view, std::uint32_t> index;
  // Neighbours mostly come from the same file, whose name the list keeps once.
  std::string_view last;
  std::uint32_t lastGroup = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const EntryFacts facts = list.FactsAt(static_cast<int>(i));
    folders.splits.push_back(Split::Of(facts));
    const std::string_view source = facts.source;
    if (source.data() != last.data() || source.size() != last.size()) {
      last = source;
      if (last.empty()) {
        lastGroup = 0;
      } else {
        const auto [at, added] =
            index.try_emplace(last, static_cast<std::uint32_t>(index.size() + 1));
        if (added) folders.sources.push_back(last);
        lastGroup = at->second;
      }
    }
    groupOf.push_back(lastGroup);
  }
  folders.starts.assign(folders.sources.size() + 2, 0);
  for (const std::uint32_t group : groupOf) ++folders.starts[group + 1];
  for (std::size_t g = 1; g < folders.starts.size(); ++g)
    folders.starts[g] += folders.starts[g - 1];
  folders.order.resize(n);
  std::vector<std::uint32_t> next(folders.starts.begin(), folders.starts.end() - 1);
  for (std::uint32_t i = 0; i < n; ++i) folders.order[next[groupOf[i]]++] = i;
  return folders;
}

class BookmarksWriter {
 public:
  BookmarksWriter(const LinkList& list, ByteSink& sink, const BookmarkText& text,
                  std::int64_t saveTime)
      : m_list(list),
        m_sink(sink),
        m_text(text),
        m_date(std::to_string(saveTime)),
        m_afterAddress("\" ADD_DATE=\"" + m_date + "\">") {}

  void Write() {
    for (const std::string_view line : Header) FixedLine(line);
    const Folders folders = FoldersOf(m_list);
    WriteGroup(folders, 0, 1);
    for (std::size_t f = 0; f < folders.sources.size(); ++f) {
      FolderHeading(folders.sources[f]);
      FixedLine(Indent, "<DL><p>");
      WriteGroup(folders, f + 1, 2);
      FixedLine(Indent, "</DL><p>");
    }
    FixedLine("</DL><p>");
    m_sink.Commit();
  }

 private:
  void WriteGroup(const Folders& folders, std::size_t group, int depth) {
    std::string opening;
    for (int level = 0; level < depth; ++level) opening.append(Indent);
    opening.append("<DT><A HREF=\"");
    for (std::uint32_t at = folders.starts[group]; at < folders.starts[group + 1]; ++at)
      Bookmark(static_cast<int>(folders.order[at]), folders.splits[folders.order[at]], opening);
  }

  // opening: the line's indent and "<DT><A HREF=\"", made once for the group.
  void Bookmark(int i, const Split& split, const std::string& opening) {
    const std::string_view entry = m_list.EntryAt(i);
    const bool markup = split.kind == TitleKind::Markup;
    m_line.assign(opening);
    const std::size_t address = m_line.size();
    // A markup entry's address is an attribute of the page, whose references a browser decodes.
    AppendShown(EntryURL(entry, split.Length()), markup, &BookmarkText::AppendMarkupAttribute);
    const std::size_t addressLength = m_line.size() - address;
    m_line.append(m_afterAddress);
    const std::size_t title = m_line.size();
    AppendShown(EntryTitle(entry, split.Length()), markup, &BookmarkText::AppendMarkupText);
    if (m_line.size() == title) m_line.append(m_line, address, addressLength);
    m_line.append("</A>");
    EndLine();
  }

  using MarkupReader = void (BookmarkText::*)(std::string&, std::string_view) const;
  void AppendShown(std::string_view bytes, bool markup, MarkupReader readMarkup) {
    if (markup)
      (m_text.*readMarkup)(m_line, bytes);
    else
      m_text.AppendText(m_line, bytes);
  }

  void FolderHeading(std::string_view source) {
    StartLine(1);
    m_line.append("<DT><H3 ADD_DATE=\"").append(m_date);
    m_line.append("\" LAST_MODIFIED=\"").append(m_date).append("\">");
    m_text.AppendText(m_line, LastComponent(source));
    m_line.append("</H3>");
    EndLine();
  }

  void FixedLine(std::string_view line) { FixedLine({}, line); }
  void FixedLine(std::string_view indent, std::string_view line) {
    m_line.assign(indent).append(line);
    EndLine();
  }

  void StartLine(int depth) {
    m_line.clear();
    for (int level = 0; level < depth; ++level) m_line.append(Indent);
  }
  void EndLine() {
    m_line.append(LineEnd);
    m_sink.Write(m_line);
  }

  const LinkList& m_list;
  ByteSink& m_sink;
  const BookmarkText& m_text;
  const std::string m_date;
  const std::string m_afterAddress;
  std::string m_line;
};

}  // namespace

void WriteBookmarks(const LinkList& list, const BookmarkText& text, std::int64_t saveTime,
                    const std::string& fileName) {
  OutputFileSink file(fileName);
  WriteBookmarks(list, text, saveTime, file);
}

void WriteBookmarks(const LinkList& list, const BookmarkText& text, std::int64_t saveTime,
                    ByteSink& sink) {
  BookmarksWriter(list, sink, text, saveTime).Write();
}

}  // namespace links
