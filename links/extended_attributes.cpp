#include "links/extended_attributes.h"

#include <attr/libattr.h>
#include <string.h>
#include <sys/xattr.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace links {
namespace {

// What a call that gives a list or a value of unknown size gives, or nothing where it fails:
// it is asked for the size first, and again where the attributes changed in between and the
// buffer came out short. An empty value is a value.
template <typename Call>
std::optional<std::vector<char>> Sized(Call call) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

// ACLs go with the permissions; what the rules skip (an index's data, the kernel's own
// integrity hashes) stays behind.
bool Copied(const char* name) { return attr_copy_action(name, nullptr) == 0; }

}  // namespace

void CopyExtendedAttributes(const std::string& path, int fd) {
  const auto names =
      Sized([&](char* buf, std::size_t size) { return ::llistxattr(path.c_str(), buf, size); });
  if (!names) return;
  // The list is names each ended by a NUL.
  for (std::size_t at = 0; at < names->size();) {
    const char* name = names->data() + at;
    at += ::strnlen(name, names->size() - at) + 1;
    if (!Copied(name)) continue;
    const auto value = Sized(
        [&](char* buf, std::size_t size) { return ::lgetxattr(path.c_str(), name, buf, size); });
    if (value) static_cast<void>(::fsetxattr(fd, name, value->data(), value->size(), 0));
  }
}

}  // namespace links
