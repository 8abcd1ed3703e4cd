#include "links/file_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "links/errors.h"

namespace links {
namespace {

bool ParentIsDirectory(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;
  struct stat st {};
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int FileErrorCode(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      return !path.empty() && ParentIsDirectory(path) ? io_code::FileNotFound
                                                      : io_code::InvalidFileName;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return io_code::InvalidFileName;
    case EMFILE:
    case ENFILE:
      return io_code::TooManyOpenFiles;
    // The table has one text for "this file may not be used", and every refusal that is
    // about the file itself, not its name, the open-file limit or the disk, reads as it:
    // no permission (EACCES, EPERM), a read-only file system (EROFS), a folder where a file
    // is wanted (EISDIR), a program that is running (ETXTBSY), and a device or FIFO that
    // has no one on the other side (ENXIO, ENODEV).
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:
    case ENODEV:
      return io_code::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return io_code::DiskFull;
    default:
      return 0;
  }
}

void ThrowFileError(int err, const std::string& path) {
  const int code = FileErrorCode(err, path);
  if (code == 0) throw EInOutError::Other(err);
  throw EInOutError(code);
}

}  // namespace links
