#include "links/url_list.h"

#include <optional>
#include <string>

#include "links/errors.h"

namespace links {
namespace {

// Shows the bare URLs while the file is written and the entries again unless the file was
// written whole: a failed save must not cost the user the titles. The list reads its entries
// as their URLs meanwhile; no entry is rewritten.
class UrlView {
 public:
  explicit UrlView(LinkList& list) : m_list(list) {
    list.ShowURLs(true);
    list.Redraw();
  }
  ~UrlView() {
    if (m_kept) return;
    m_list.ShowURLs(false);
    m_list.Redraw();
  }
  UrlView(const UrlView&) = delete;
  UrlView& operator=(const UrlView&) = delete;

  void Keep() { m_kept = true; }

 private:
  LinkList& m_list;
  bool m_kept = false;
};

void WriteUrls(const LinkList& list, ByteSink& sink) {
  try {
    const int n = list.EntryCount();
    for (int i = 0; i < n; ++i) {
      sink.Write(list.EntryAt(i));
      sink.Write("\r\n");
    }
    sink.Commit();
  } catch (const EInOutError&) {
    throw EWriteError();
  }
}

// emptied is the caption of the empty list, made before the file was put in place: once it
// is, running out of memory must not turn the finished save into a failure with the list
// half-way.
void EmptyList(LinkList& list, StatusCaption& caption, const std::string& emptied) {
  list.DeleteEntries(0, list.EntryCount());
  list.ShowURLs(false);
  caption.SetCaption(emptied);
}

}  // namespace

void WriteUrlList(LinkList& list, const std::string& fileName, StatusCaption& caption) {
  const std::string emptied = CountCaption(0);
  {
    UrlView view(list);
    std::optional<OutputFileSink> file;
    try {
      file.emplace(fileName);
    } catch (const EInOutError&) {
      throw EFCreateError(fileName);
    }
    WriteUrls(list, *file);
    view.Keep();
  }
  EmptyList(list, caption, emptied);
}

void WriteUrlList(LinkList& list, ByteSink& sink, StatusCaption& caption) {
  const std::string emptied = CountCaption(0);
  {
    UrlView view(list);
    WriteUrls(list, sink);
    view.Keep();
  }
  EmptyList(list, caption, emptied);
}

}  // namespace links
