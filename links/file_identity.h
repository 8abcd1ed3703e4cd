// Which file a path named at one moment: enough to tell later whether it is still the same
// file with the same contents, without reading it.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace links {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNs = 0;  // modification time, nanoseconds since the epoch

  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& st);

}  // namespace links
