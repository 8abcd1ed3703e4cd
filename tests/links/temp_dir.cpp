/*
 * Gives a test its own scratch directory and reads, writes and lists files in binary-exact,
 * repeatable form. Creating, writing and reading report failure by throwing std::runtime_error,
 * while removal in the destructor ignores errors.
 */
#include "tests/links/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace links::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "linkfang-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real directory name
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights come back first, since remove_all cannot empty a directory whose write permission
  // a test took away.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::File(std::string_view name) const { return (m_path / name).string(); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const auto full = File(name);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  // An empty file sets failbit on bytes here, but str() still returns an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ListDir(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // directory_iterator promises no order, so sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& n : names) joined += n + "\n";
  return joined;
}

std::string ListSaveDir(const std::filesystem::path& dir) {
  // The process number stays: ".linkfang-12-0123456789abcdef.tmp" becomes
  // ".linkfang-12-RANDOM.tmp".
  static const std::regex random(R"((\.linkfang-[0-9]+-)[0-9a-f]{16}(\.tmp))");
  return std::regex_replace(ListDir(dir), random, "$1RANDOM$2");
}

}  // namespace links::testing
