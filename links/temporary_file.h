// The new file of a save until it takes the target's place. Where the folder's file system
// allows it, the file has no name while it is written (O_TMPFILE), so that nothing, not even
// SIGKILL or a power loss, can leave it behind; it gets a temporary name beside the target
// only for the few calls that put it in place. Elsewhere, or where /proc is missing (naming
// an unnamed file goes through /proc/self/fd), it is written under that temporary name from
// the start. The name is `.linkfang-PID-RANDOM.tmp` with 16 random hexadecimal digits, taken
// only where no file has it yet and drawn anew where one has.
//
// From the moment the file exists it belongs to this object: unless ReplaceTarget succeeded,
// the destructor closes it and removes its name, and while it has a name a signal that ends
// the process removes it first (SaveSignals, which the caller keeps alive around this object).
#pragma once

#include <sys/types.h>

#include <string>

namespace links {

class TemporaryFile {
 public:
  // Holds no file yet.
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the file beside target, a path whose last part is no symbolic link, with mode
  // as a new file gets it (less the umask, or cut by the folder's default ACL). Throws
  // EInOutError for target.
  void Create(const std::string& target, mode_t mode);
  int Fd() const { return m_fd; }
  // True while the file is written under a temporary name.
  bool Named() const { return !m_name.empty(); }
  // Gives an unnamed file its temporary name, closes the file and renames it over target.
  // Throws EInOutError for target; the file is then still this object's.
  void ReplaceTarget(const std::string& target);

 private:
  bool CreateUnnamed(const std::string& target, mode_t mode);
  void CreateNamed(const std::string& target, mode_t mode);
  void LinkName(const std::string& target);
  void Close();

  int m_fd = -1;
  std::string m_name;  // empty while the file has none
};

}  // namespace links
