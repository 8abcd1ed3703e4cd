// Both writers over lists imported from arbitrary bytes: the link page is its 14 fixed lines
// and one item line per entry, the URL list one CR LF line per entry holding its URL part.
// Each save is first tried with a fault that the input picks (an error or a short write, a
// failing flush, close or rename, no file handle left): it must fail with the failure's
// message, keep the list and an existing file exactly as they were and leave no file behind;
// the save that follows must work.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/product_info.h"
#include "links/sys_ops.h"
#include "links/url_list.h"

namespace {

using namespace links;
using namespace links::fuzz;
namespace fs = std::filesystem;

class LastCaption : public StatusCaption {
 public:
  void SetCaption(std::string_view t) override { text = t; }
  std::string text = "Linkfang";
};

enum class Fault { None, WriteError, ShortWrite, Fsync, Close, Rename, NoHandle, Count };

Fault g_fault = Fault::None;

ssize_t faultyWrite(int fd, const void* buf, size_t count) {
  if (g_fault == Fault::WriteError) return errno = ENOSPC, -1;
  if (g_fault == Fault::ShortWrite && count > 1) return sys::realOps().write(fd, buf, count / 2);
  return sys::realOps().write(fd, buf, count);
}
int faultyFsync(int fd) {
  return g_fault == Fault::Fsync ? (errno = EIO, -1) : sys::realOps().fsync(fd);
}
int faultyClose(int fd) {
  if (g_fault != Fault::Close) return sys::realOps().close(fd);
  sys::realOps().close(fd);
  return errno = EIO, -1;
}
int faultyRename(const char* from, const char* to) {
  return g_fault == Fault::Rename ? (errno = EXDEV, -1) : sys::realOps().rename(from, to);
}
int faultyOpen(const char* path, int flags, mode_t mode) {
  return g_fault == Fault::NoHandle ? (errno = EMFILE, -1) : sys::realOps().open(path, flags, mode);
}

// Swaps the faulty calls in for one save and the real ones back afterwards.
class Injected {
 public:
  explicit Injected(Fault fault) {
    g_fault = fault;
    auto& ops = sys::ops();
    ops.write = faultyWrite;
    ops.fsync = faultyFsync;
    ops.close = faultyClose;
    ops.rename = faultyRename;
    ops.open = faultyOpen;
  }
  ~Injected() {
    sys::ops() = sys::realOps();
    g_fault = Fault::None;
  }
};

// The page message for a fault; every fault of the URL list reads as a failed create or write.
std::string pageMessage(Fault fault) {
  switch (fault) {
    case Fault::WriteError:
    case Fault::ShortWrite:
      return "Kapazität des Datenträgers erschöpft";
    case Fault::Fsync:
    case Fault::Close:
      return "I/O-Fehler " + std::to_string(EIO);
    case Fault::Rename:
      return "I/O-Fehler " + std::to_string(EXDEV);
    case Fault::NoHandle:
      return "Zu viele Dateien geöffnet";
    default:
      return {};
  }
}

std::string urlMessage(Fault fault, const std::string& name) {
  return fault == Fault::NoHandle ? "Kann Datei " + name + " nicht erstellen"
                                  : "Stream-Write-Fehler ";
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> all;
  for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path().filename().string());
  std::sort(all.begin(), all.end());
  return all;
}

std::string expectedPage(const std::string& name, const std::vector<std::string>& entries) {
  std::string page =
      "<HTML>\r\n<HEAD>\r\n<TITLE>Linkfang - " + name + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" +
      "<h1>Linkfang</h1>\r\n<i>written by <a href=\"" + std::string(product::AuthorPageURL) +
      "\">" + std::string(product::AuthorName) + "</a></i>\r\n<br><br>" +
      std::to_string(entries.size()) + " URLs collected; 1/2/34\r\n" +
      "<br>To include the links into your own files,\r\n" +
      " view the source code and follow the directions.<hr>\r\n" +
      "<!-- COPY AND PASTE THE FOLLOWING CODE INTO YOUR OWN HTML - FILE -->\r\n";
  for (const auto& e : entries) {
    page.append("<li><a href=\"")
        .append(EntryURL(e))
        .append("\">")
        .append(EntryTitle(e))
        .append("</a></li>\r\n");
  }
  return page + "<!-- END OF YOUR CODE -->\r\n</BODY>\r\n</HTML>\r\n";
}

std::size_t lineEnds(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
    ++n;
  return n;
}

class ScratchDir {
 public:
  ScratchDir() : m_path("/dev/shm/linkfang-fuzz-" + std::to_string(::getpid()) + "-out") {
    if (!fs::is_directory("/dev/shm")) m_path = fs::temp_directory_path() / m_path.filename();
    fs::create_directories(m_path);
  }
  ~ScratchDir() { fs::remove_all(m_path); }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// A save under the fault: fails with message, changes neither the list nor the files.
template <typename Save>
void failedSave(Fault fault, const std::string& message, LinkList& list, const fs::path& dir,
                Save&& save) {
  const auto entries = Entries(list);
  const auto files = names(dir);
  std::vector<std::string> contents;
  for (const auto& f : files) contents.push_back(ScratchFile::ReadPath((dir / f).string()));
  bool failed = false;
  try {
    Injected injected(fault);
    save();
  } catch (const Failure& failure) {
    failed = true;
    FUZZ_CHECK(failure.what() == message);
  }
  FUZZ_CHECK(failed);
  FUZZ_CHECK(Entries(list) == entries);
  FUZZ_CHECK(names(dir) == files);
  for (std::size_t i = 0; i < files.size(); ++i)
    FUZZ_CHECK(ScratchFile::ReadPath((dir / files[i]).string()) == contents[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile first("page-a.htm");
  static const ScratchFile second("page-b.htm");
  static const ScratchDir out;
  const auto [a, b] = SplitInput(data, size);
  const std::uint8_t choice = size ? data[size - 1] : 0;
  const auto pageFault = static_cast<Fault>(choice % static_cast<int>(Fault::Count));
  const auto urlFault = static_cast<Fault>((choice / 8) % static_cast<int>(Fault::Count));

  MemoryLinkList list;
  LastCaption caption;
  for (const auto& e : PrefilledEntries()) list.AddEntry(e);
  try {
    first.Write(a);
    Import(first.path(), list, caption);
    second.Write(b);
    Import(second.path(), list, caption);
  } catch (const EIntOverflow&) {
  }
  const auto entries = Entries(list);
  CheckListShape(entries);

  // Old files under both names, which a failed save must leave as they are.
  const std::string pageName = (out.path() / "links.htm").string();
  const std::string urlName = (out.path() / "links.TXT").string();
  fs::remove_all(out.path());
  fs::create_directories(out.path());
  if (choice & 0x40) {
    ScratchFile::WritePath(pageName, "old page\r\n");
    ScratchFile::WritePath(urlName, "old urls\r\n");
  }

  if (pageFault != Fault::None)
    failedSave(pageFault, pageMessage(pageFault), list, out.path(),
               [&] { WriteLinkPage(list, pageName, "1/2/34"); });
  WriteLinkPage(list, pageName, "1/2/34");
  const auto page = ScratchFile::ReadPath(pageName);
  FUZZ_CHECK(lineEnds(page) == 14 + entries.size());
  FUZZ_CHECK(page == expectedPage(pageName, entries));
  FUZZ_CHECK(Entries(list) == entries);

  if (urlFault != Fault::None) {
    const std::string captionBefore = caption.text;
    failedSave(urlFault, urlMessage(urlFault, urlName), list, out.path(),
               [&] { WriteUrlList(list, urlName, caption); });
    FUZZ_CHECK(caption.text == captionBefore);
  }
  WriteUrlList(list, urlName, caption);
  std::string urls;
  for (const auto& e : entries) urls.append(EntryURL(e)).append("\r\n");
  const auto written = ScratchFile::ReadPath(urlName);
  FUZZ_CHECK(lineEnds(written) == entries.size());
  FUZZ_CHECK(written == urls);
  FUZZ_CHECK(list.EntryCount() == 0);
  FUZZ_CHECK(caption.text == "Linkfang: 0 URLs collected");
  FUZZ_CHECK(names(out.path()) == (std::vector<std::string>{"links.TXT", "links.htm"}));
  return 0;
}
