// A fresh directory for one test, removed with everything in it afterwards, and helpers to
// write and read files byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace links::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The full path of name inside the directory.
  std::string File(std::string_view name) const;
  // Writes bytes to name and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path m_path;
};

// The whole content of path; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::string& path);

// The names of the entries in dir, sorted.
std::string ListDir(const std::filesystem::path& dir);

// ListDir, with the random part of a save's temporary name (".linkfang-PID-RANDOM.tmp") given
// as "RANDOM" so that a listing can be compared; a name of any other shape stays as it is.
std::string ListSaveDir(const std::filesystem::path& dir);

}  // namespace links::testing
