#include "links/followed_path.h"

#include <limits.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string_view>

#include "links/errors.h"
#include "links/sys_ops.h"

namespace links {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path, after which a name counts as a loop.
constexpr int MaxLinkHops = 40;

// The parts of a path that is not yet walked, and whether its last part must be a folder.
struct Remainder {
  std::deque<std::string> parts;
  bool endsInSlash = false;

  // Puts the parts of text in front of what is left, as a link's text takes the link's place.
  void Prepend(std::string_view text) {
    if (parts.empty()) endsInSlash = endsInSlash || (!text.empty() && text.back() == '/');
    std::deque<std::string> front;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('/', start), text.size());
      if (end > start) front.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
    parts.insert(parts.begin(), front.begin(), front.end());
  }

  std::string AppendedTo(fs::path walked) const {
    for (const auto& part : parts) walked /= part;
    std::string path = walked.string();
    if (endsInSlash && (path.empty() || path.back() != '/')) path += '/';
    return path;
  }
};

bool MayFollow(const fs::path& folder, const struct stat& link) {
  struct stat st {};
  if (sys::CurrentOps().stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return true;
  if (!(st.st_mode & S_ISVTX) || !(st.st_mode & S_IWOTH)) return true;
  return link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// A link of the kernel's own in /proc (/proc/self/fd/1 where standard output is a pipe) that
// names its file by no path but by its kind ("pipe:[123]"): only the kernel can follow it,
// by the file itself, so the name is kept as it is. Its other links there hold paths.
bool NamesNoPath(const fs::path& folder, std::string_view text) {
  if (text.front() == '/' || text.find(':') == std::string_view::npos) return false;
  struct statfs system {};
  return ::statfs(folder.empty() ? "." : folder.c_str(), &system) == 0 &&
         system.f_type == PROC_SUPER_MAGIC;
}

// One step up from a folder that is known to be one, so ".." can be taken by the name alone.
fs::path ParentOf(const fs::path& walked) {
  if (walked.empty() || walked.filename() == "..") return walked / "..";
  return walked.has_relative_path() ? walked.parent_path() : walked;
}

}  // namespace

std::string FollowedPath(const std::string& target) {
  Remainder rest;
  rest.Prepend(target);
  fs::path walked = !target.empty() && target.front() == '/' ? "/" : "";
  int hops = 0;
  while (!rest.parts.empty()) {
    const std::string part = rest.parts.front();
    const bool needsFolder = rest.parts.size() > 1 || rest.endsInSlash;
    // "." names the folder walked so far, which is a folder already: it adds nothing, and
    // keeping it would make the next ".." step up only to that folder.
    if (part == ".") {
      rest.parts.pop_front();
      continue;
    }
    if (part == "..") {
      // The kernel looks ".." up in the folder, so a folder that may not be searched stops
      // the walk here as it stops the kernel.
      struct stat st {};
      if (sys::CurrentOps().lstat((walked / "..").c_str(), &st) != 0)
        return rest.AppendedTo(walked);
      rest.parts.pop_front();
      walked = ParentOf(walked);
      continue;
    }
    const fs::path next = walked / part;
    struct stat st {};
    if (sys::CurrentOps().lstat(next.c_str(), &st) != 0) return rest.AppendedTo(walked);
    if (!S_ISLNK(st.st_mode)) {
      if (needsFolder && !S_ISDIR(st.st_mode)) return rest.AppendedTo(walked);
      rest.parts.pop_front();
      walked = next;
      continue;
    }
    if (++hops > MaxLinkHops) return target;
    if (!MayFollow(walked, st)) throw EInOutError(io_code::AccessDenied);
    char text[PATH_MAX];
    const ssize_t n = sys::CurrentOps().readlink(next.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof text) return rest.AppendedTo(walked);
    const std::string_view link(text, static_cast<std::size_t>(n));
    if (NamesNoPath(walked, link)) return rest.AppendedTo(walked);
    rest.parts.pop_front();
    rest.Prepend(link);
    if (link.front() == '/') walked = "/";
  }
  const std::string path = rest.AppendedTo(walked);
  return path.empty() && !target.empty() ? "." : path;
}

}  // namespace links
