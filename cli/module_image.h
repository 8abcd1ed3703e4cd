// The bytes of an ELF shared object that the dynamic loader reads: the ELF header, the program
// headers and every loaded segment, from the file's first byte to the end of its last loaded
// segment. The rest (the section table, symbols for debuggers) is the static linker's and the
// debugger's; a packager's strip rewrites it, and the header's pointer to it, but leaves the
// loaded bytes as the linker wrote them. So the image, with that pointer cleared, is the same in
// the build tree and in the package, and it is all dlopen needs of the file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace cli {

// The file is not a shared object that can be checked and loaded as it is. what(): the
// reason, e.g. "not an ELF shared object" or "cut short: 1000 bytes, where its ELF headers
// need 219256".
class ModuleRejected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The image of the regular file open as fd: a 64-bit ELF shared object of this machine's byte
// order whose headers, loaded segments and section table lie inside the file, its image no
// larger than maxImage, read with read(2) (never mapped, so a file cut short while it is read
// is refused instead of killing the program). The header's fields that locate the section table
// (e_shoff, e_shnum, e_shstrndx) are zero in the image.
// Throws ModuleRejected, std::bad_alloc.
std::string ReadModuleImage(int fd, std::size_t maxImage);

}  // namespace cli
