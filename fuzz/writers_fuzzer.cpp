// Both writers over lists imported from arbitrary bytes: the link page is its 14 fixed lines
// and one item line per entry, the URL list one CR LF line per entry holding its URL part.
// Each save is first tried with a fault that the input picks (an error or a short write, a
// failing flush, close, rename or link of the finished file to a name, no file handle left, a
// refused permission copy, an old file whose status cannot be read): it must fail with the
// failure's message, keep the list and an existing file exactly as they were and leave no
// file behind; the save that follows must work. The input also picks how the new file is
// written: unnamed, or named because unnamed files are refused or /proc is missing.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "links/captions.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/product_info.h"
#include "links/sys_ops.h"
#include "links/url_list.h"
#include "tests/links/injected_ops.h"

namespace {

using namespace links;
using namespace fuzz;
using links::testing::CurrentHooks;
using links::testing::Fail;
using links::testing::InjectedOps;
namespace fs = std::filesystem;

enum class Fault {
  None,
  WriteError,
  ShortWrite,
  Fsync,
  Close,
  Rename,
  NoHandle,
  Link,
  PermissionCopy,
  OldFileStatus,
  Count
};

// How the new file is written: unnamed (O_TMPFILE), named because the file system refuses
// unnamed files, or named because /proc, through which an unnamed file gets its name, is
// missing.
enum class Mode { Unnamed, Refused, NoProc, Count };

// Routes the file layer through hooks that make fault fail, for one save.
class Injected {
 public:
  Injected(Fault fault, Mode mode) {
    auto& h = CurrentHooks();
    h.namedOnly = mode == Mode::Refused;
    if (mode == Mode::NoProc) {
      h.lstat = [](const char* path, struct stat* st) {
        return std::string_view(path).starts_with("/proc/") ? Fail(ENOENT)
                                                            : sys::RealOps().lstat(path, st);
      };
    }
    switch (fault) {
      case Fault::WriteError:
        h.write = [](int, const void*, size_t) -> ssize_t { return Fail(ENOSPC); };
        break;
      case Fault::ShortWrite:
        h.write = [](int fd, const void* buf, size_t count) {
          return sys::RealOps().write(fd, buf, count > 1 ? count / 2 : count);
        };
        break;
      case Fault::Fsync:
        h.fsync = [](int) { return Fail(EIO); };
        break;
      case Fault::Close:
        h.close = [](int fd) {
          sys::RealOps().close(fd);
          return Fail(EIO);
        };
        break;
      case Fault::Rename:
        h.rename = [](const char*, const char*) { return Fail(EXDEV); };
        break;
      case Fault::NoHandle:
        h.open = [](const char*, int, mode_t) { return Fail(EMFILE); };
        break;
      case Fault::Link:
        h.linkat = [](int, const char*, int, const char*, int) { return Fail(ENOSPC); };
        break;
      case Fault::PermissionCopy:
        h.fchmod = [](int, mode_t) { return Fail(EPERM); };
        break;
      case Fault::OldFileStatus:
        h.stat = [](const char*, struct stat*) { return Fail(EIO); };
        break;
      default:
        break;
    }
  }

 private:
  InjectedOps m_ops;
};

// Whether the save makes the call that fault fails: only an unnamed file is linked to a
// name, and only an old file's permissions are copied.
bool Fires(Fault fault, Mode mode, bool oldFiles) {
  if (fault == Fault::Link) return mode == Mode::Unnamed;
  if (fault == Fault::PermissionCopy) return oldFiles;
  return fault != Fault::None;
}

// The page message for a fault; every fault of the URL list reads as a failed create or write.
std::string PageMessage(Fault fault) {
  switch (fault) {
    case Fault::WriteError:
    case Fault::ShortWrite:
    case Fault::Link:
      return "Kapazität des Datenträgers erschöpft";
    case Fault::Fsync:
    case Fault::Close:
    case Fault::OldFileStatus:
      return "I/O-Fehler " + std::to_string(EIO);
    case Fault::Rename:
      return "I/O-Fehler " + std::to_string(EXDEV);
    case Fault::NoHandle:
      return "Zu viele Dateien geöffnet";
    case Fault::PermissionCopy:
      return "Dateizugriff verweigert";
    default:
      return {};
  }
}

// The faults that strike before the file exists read as a failed create.
std::string UrlMessage(Fault fault, const std::string& name) {
  const bool create =
      fault == Fault::NoHandle || fault == Fault::PermissionCopy || fault == Fault::OldFileStatus;
  return create ? "Kann Datei " + name + " nicht erstellen" : "Stream-Write-Fehler ";
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> all;
  for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path().filename().string());
  std::sort(all.begin(), all.end());
  return all;
}

// Each entry's title and URL, split where the import ended its title.
using Parts = std::vector<std::pair<std::string, std::string>>;

Parts PartsOf(const links::LinkList& list) {
  Parts parts;
  for (int i = 0; i < list.EntryCount(); ++i)
    parts.emplace_back(links::EntryTitle(list, i), links::EntryURL(list, i));
  return parts;
}

// The line import's titles are markup, written as they stand.
std::string ExpectedPage(const std::string& name, const Parts& entries) {
  std::string page =
      "<HTML>\r\n<HEAD>\r\n<TITLE>Linkfang - " + name + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" +
      "<h1>Linkfang</h1>\r\n<i>written by <a href=\"" + std::string(product::AuthorPageURL) +
      "\">" + std::string(product::AuthorName) + "</a></i>\r\n<br><br>" +
      std::to_string(entries.size()) + " URLs collected; 1/2/34\r\n" +
      "<br>To include the links into your own files,\r\n" +
      " view the source code and follow the directions.<hr>\r\n" +
      "<!-- COPY AND PASTE THE FOLLOWING CODE INTO YOUR OWN HTML - FILE -->\r\n";
  for (const auto& [title, url] : entries)
    page.append("<li><a href=\"").append(url).append("\">").append(title).append("</a></li>\r\n");
  return page + "<!-- END OF YOUR CODE -->\r\n</BODY>\r\n</HTML>\r\n";
}

std::size_t LineEnds(const std::string& bytes) {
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
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// A save under the fault: fails with message, changes neither the list nor the files.
template <typename Save>
void FailedSave(Fault fault, Mode mode, const std::string& message, links::LinkList& list,
                const fs::path& dir, Save&& save) {
  const auto entries = Entries(list);
  const auto files = Names(dir);
  std::vector<std::string> contents;
  for (const auto& f : files) contents.push_back(ScratchFile::ReadPath((dir / f).string()));
  bool failed = false;
  try {
    const Injected injected(fault, mode);
    save();
  } catch (const Failure& failure) {
    failed = true;
    FUZZ_CHECK(failure.what() == message);
  }
  FUZZ_CHECK(failed);
  FUZZ_CHECK(Entries(list) == entries);
  FUZZ_CHECK(Names(dir) == files);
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
  const std::uint8_t next = size > 1 ? data[size - 2] : 0;
  const auto pageFault = static_cast<Fault>(choice % static_cast<int>(Fault::Count));
  const auto urlFault = static_cast<Fault>(next % static_cast<int>(Fault::Count));
  const auto mode = static_cast<Mode>((next >> 4) % static_cast<int>(Mode::Count));
  const bool oldFiles = choice & 0x40;

  links::MemoryLinkList list;
  LatestCaption caption;
  for (const auto& e : PrefilledEntries()) list.AddEntry(e);
  try {
    first.Write(a);
    Import(first.Path(), list, caption);
    second.Write(b);
    Import(second.Path(), list, caption);
  } catch (const EIntOverflow&) {
  }
  const auto entries = Entries(list);
  CheckListShape(entries);
  const Parts parts = PartsOf(list);
  // The split gives back the entry, its URL the scanned one whatever separators the title holds.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    FUZZ_CHECK(parts[i].first + std::string(links::EntrySeparator) + parts[i].second == entries[i]);
    FUZZ_CHECK(parts[i].second.starts_with("http://") || parts[i].second.starts_with("HTTP://"));
  }

  // Old files under both names, which a failed save must leave as they are.
  const std::string pageName = (out.Path() / "links.htm").string();
  const std::string urlName = (out.Path() / "links.TXT").string();
  fs::remove_all(out.Path());
  fs::create_directories(out.Path());
  if (oldFiles) {
    ScratchFile::WritePath(pageName, "old page\r\n");
    ScratchFile::WritePath(urlName, "old urls\r\n");
  }

  if (Fires(pageFault, mode, oldFiles))
    FailedSave(pageFault, mode, PageMessage(pageFault), list, out.Path(),
               [&] { WriteLinkPage(list, pageName, "1/2/34"); });
  {
    const Injected modeOnly(Fault::None, mode);
    WriteLinkPage(list, pageName, "1/2/34");
  }
  const auto page = ScratchFile::ReadPath(pageName);
  FUZZ_CHECK(LineEnds(page) == 14 + entries.size());
  FUZZ_CHECK(page == ExpectedPage(pageName, parts));
  FUZZ_CHECK(Entries(list) == entries);

  if (Fires(urlFault, mode, oldFiles)) {
    const std::string captionBefore = caption.Text();
    FailedSave(urlFault, mode, UrlMessage(urlFault, urlName), list, out.Path(),
               [&] { WriteUrlList(list, urlName, caption); });
    FUZZ_CHECK(caption.Text() == captionBefore);
  }
  {
    const Injected modeOnly(Fault::None, mode);
    WriteUrlList(list, urlName, caption);
  }
  std::string urls;
  for (const auto& [title, url] : parts) urls.append(url).append("\r\n");
  const auto written = ScratchFile::ReadPath(urlName);
  FUZZ_CHECK(LineEnds(written) == entries.size());
  FUZZ_CHECK(written == urls);
  FUZZ_CHECK(list.EntryCount() == 0);
  FUZZ_CHECK(caption.Text() == "Linkfang: 0 URLs collected");
  FUZZ_CHECK(Names(out.Path()) == (std::vector<std::string>{"links.TXT", "links.htm"}));
  return 0;
}
