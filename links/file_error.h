// The operating system's view of a failed file operation, turned into the failure table's.
#pragma once

#include <string>

namespace links {

// The failure table's file error number for errno value err raised on path (2, 3, 4, 5,
// 101), or 0 for a cause without a text of its own. A missing file and a missing directory
// both give ENOENT; path tells them apart.
int FileErrorCode(int err, const std::string& path);

// Throws EInOutError for errno value err raised on path.
[[noreturn]] void ThrowFileError(int err, const std::string& path);

}  // namespace links
