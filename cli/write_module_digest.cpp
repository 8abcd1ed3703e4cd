// Run by the build once the modules are linked: writes the C++ source that tells
// linkfang-collect the size and digest of each module's image (cli/image_digest.h), so that the
// program loads those modules and no others, in the build tree and once packaged.
//   linkfang-write-module-digest OUTPUT NAME MODULE [NAME MODULE]...
// defines cli::NAME for the module at MODULE.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/image_digest.h"
#include "cli/module_image.h"

namespace {

// Far above any module this program has, below what a build machine cannot hold.
constexpr std::size_t MaxImage = std::size_t{1} << 30;

// The definition of cli::name for the module at path. Throws ModuleRejected with the path.
std::string DefinitionFor(const char* name, const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw cli::ModuleRejected(std::string(path) + ": cannot open");
  std::string image;
  try {
    image = cli::ReadModuleImage(fd, MaxImage);
  } catch (const cli::ModuleRejected& rejected) {
    ::close(fd);
    throw cli::ModuleRejected(std::string(path) + ": " + rejected.what());
  }
  ::close(fd);
  std::string bytes;
  for (const unsigned char byte : cli::DigestOf(image)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x,", byte);
    bytes += hex;
  }
  return "const cli::BuiltModule cli::" + std::string(name) + " = {" +
         std::to_string(image.size()) + "u, {" + bytes + "}};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::cerr << "usage: " << argv[0] << " OUTPUT NAME MODULE [NAME MODULE]...\n";
    return 2;
  }
  std::string source =
      "// Written by the build from the modules it linked (cli/write_module_digest.cpp).\n"
      "#include \"cli/image_digest.h\"\n\n";
  try {
    for (int i = 2; i < argc; i += 2) source += DefinitionFor(argv[i], argv[i + 1]);
  } catch (const cli::ModuleRejected& rejected) {
    std::cerr << argv[0] << ": " << rejected.what() << '\n';
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  if (!(out << source) || !out.flush()) {
    std::cerr << argv[0] << ": " << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
