// A file written whole or not at all. The bytes go to a temporary file beside the target
// (TemporaryFile: unnamed where the file system allows it), which replaces the target only
// once every write, the permissions' copy, the flush to disk and the close have succeeded.
// Until then an existing target is untouched; on failure, when the object goes without
// Commit, or when SIGINT, SIGTERM or SIGHUP end the process meanwhile (SaveSignals), the
// temporary file is removed. A write past the file-size limit fails as a full disk.
//
// A character device or FIFO as the target (/dev/null, a named pipe) has nothing to replace:
// it is written in place (StreamTarget), and what a failed save had written there is gone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "links/kept_permissions.h"
#include "links/save_signals.h"
#include "links/stream_target.h"
#include "links/temporary_file.h"

namespace links {

class OutputFile {
 public:
  // Refuses an existing target that is a directory, neither a regular file nor a character
  // device or FIFO, or not writable for this user, and a FIFO that no one reads. Symbolic
  // links in the target's name are followed: the file the name leads to is replaced, or
  // created where it does not exist yet; a link anywhere on the way that lies in a sticky
  // folder that everyone may write to is refused unless it belongs to this user or the
  // folder's owner (FollowedPath). A replaced file's owner, group, ACL, extended attributes
  // and mode are kept, cut where the owner or group could not be kept (KeptPermissions), so
  // that the new file never lets in anyone whom the old one kept out. Throws EInOutError.
  explicit OutputFile(const std::string& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws EInOutError; a write that takes fewer bytes than given counts as a full disk.
  void Write(std::string_view bytes);
  // Puts the file in place of the target. Throws EInOutError.
  void Commit();

 private:
  void Flush();
  int Fd() const;

  std::string m_target;
  // Declared before the file, so that the signals are taken before it exists and given back
  // only after it is gone.
  SaveSignals m_signals;
  TemporaryFile m_file;
  StreamTarget m_stream;                  // open instead of m_file for a device or FIFO
  std::optional<KeptPermissions> m_kept;  // what a replaced file's successor takes over
  std::string m_buffer;
};

}  // namespace links
