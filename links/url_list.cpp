#include "links/url_list.h"

#include <optional>
#include <string>
#include <vector>

#include "links/entry.h"
#include "links/errors.h"

namespace links {
namespace {

// Shows the bare URLs while the file is written and puts the entries back unless the file
// was written whole: a failed save must not cost the user the titles.
class UrlView {
 public:
  explicit UrlView(LinkList& list) : m_list(list) {
    const int n = list.EntryCount();
    m_entries.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) m_entries.push_back(list.EntryAt(i));
    for (int i = 0; i < n; ++i)
      list.ReplaceEntry(i, EntryURL(m_entries[static_cast<std::size_t>(i)]));
    list.Redraw();
  }
  ~UrlView() {
    if (m_kept) return;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
      m_list.ReplaceEntry(static_cast<int>(i), m_entries[i]);
    m_list.Redraw();
  }
  UrlView(const UrlView&) = delete;
  UrlView& operator=(const UrlView&) = delete;

  void keep() { m_kept = true; }

 private:
  LinkList& m_list;
  std::vector<std::string> m_entries;
  bool m_kept = false;
};

void writeUrls(const LinkList& list, ByteSink& sink) {
  try {
    std::string line;
    const int n = list.EntryCount();
    for (int i = 0; i < n; ++i) {
      line.assign(list.EntryAt(i)).append("\r\n");
      sink.Write(line);
    }
    sink.Commit();
  } catch (const EInOutError&) {
    throw EWriteError();
  }
}

void emptyList(LinkList& list, StatusCaption& caption) {
  list.DeleteEntries(0, list.EntryCount());
  caption.SetCaption(CountCaption(list.EntryCount()));
}

}  // namespace

void WriteUrlList(LinkList& list, const std::string& fileName, StatusCaption& caption) {
  {
    UrlView view(list);
    std::optional<OutputFileSink> file;
    try {
      file.emplace(fileName);
    } catch (const EInOutError&) {
      throw EFCreateError(fileName);
    }
    writeUrls(list, *file);
    view.keep();
  }
  emptyList(list, caption);
}

void WriteUrlList(LinkList& list, ByteSink& sink, StatusCaption& caption) {
  {
    UrlView view(list);
    writeUrls(list, sink);
    view.keep();
  }
  emptyList(list, caption);
}

}  // namespace links
