// A file written whole or not at all. The bytes go to a temporary file beside the target,
// which replaces the target only once every write, the flush to disk and the close have
// succeeded. Until then an existing target is untouched; on failure, or when the object goes
// without Commit, the temporary file is removed.
#pragma once

#include <string>
#include <string_view>

namespace links {

class OutputFile {
 public:
  // Refuses an existing target that is a directory, not a regular file, or not writable for
  // this user. Throws EInOutError.
  explicit OutputFile(const std::string& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws EInOutError; a write that takes fewer bytes than given counts as a full disk.
  void Write(std::string_view bytes);
  // Puts the file in place of the target. Throws EInOutError.
  void Commit();

 private:
  void flush();
  void closeTemporary();

  std::string m_target;
  std::string m_temporary;
  std::string m_buffer;
  int m_fd = -1;
  bool m_committed = false;
};

}  // namespace links
