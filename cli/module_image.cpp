/*
 * Cuts from an ELF file the part that ends with its last loaded segment. The ELF header is read
 * and judged first, then the program headers, whose loadable segments give the image's end; only
 * then is the image allocated and read. Each offset taken from the file is compared with the
 * file's size before it is used, and ReadAt still copes with a file that shrinks after fstat.
 */
#include "cli/module_image.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace cli {
namespace {

constexpr unsigned char NativeData =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

[[noreturn]] void RejectErrno(const char* what) {
  throw ModuleRejected(std::string(what) + ": " + std::generic_category().message(errno));
}

[[noreturn]] void CutShort(std::uint64_t size, std::uint64_t needed) {
  throw ModuleRejected("cut short: " + std::to_string(size) +
                       " bytes, where its ELF headers need " + std::to_string(needed));
}

// Reads exactly size bytes at offset, or says the file ended first.
void ReadAt(int fd, char* into, std::size_t size, std::uint64_t offset, std::uint64_t fileSize) {
  // pread may give fewer bytes than asked, so the loop goes on from where it stopped.
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RejectErrno("read");
    // Zero bytes means the file now ends by this offset: with a size of 5000 at fstat and nothing
    // left at 4096, the message says 4096.
    if (n == 0) CutShort(std::min<std::uint64_t>(fileSize, offset + done), offset + size);
    done += static_cast<std::size_t>(n);
  }
}

// The end of a table or segment of count entries of entrySize bytes at offset, or past any
// file where the numbers overflow.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize) {
  const std::uint64_t most = UINT64_MAX / 2;
  // UINT64_MAX exceeds any file size, so the callers' comparison refuses such a header. In range,
  // 10 entries of 56 bytes at offset 64 end at 624.
  if (offset > most || count > UINT32_MAX || entrySize > UINT32_MAX) return UINT64_MAX;
  return offset + count * entrySize;
}

bool IsSharedObject(const Elf64_Ehdr& header) {
  // The size of a section entry matters only if there are sections, so a file without a section
  // table passes with any e_shentsize.
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == NativeData &&
         header.e_ident[EI_VERSION] == EV_CURRENT && header.e_type == ET_DYN &&
         header.e_phentsize == sizeof(Elf64_Phdr) && header.e_phnum > 0 &&
         (header.e_shnum == 0 || header.e_shentsize == sizeof(Elf64_Shdr));
}

}  // namespace

std::string ReadModuleImage(int fd, std::size_t maxImage) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) RejectErrno("fstat");
  if (!S_ISREG(st.st_mode)) throw ModuleRejected("not a regular file");
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  Elf64_Ehdr header{};
  char* const headerBytes = reinterpret_cast<char*>(&header);
  const std::size_t present = std::min<std::uint64_t>(fileSize, sizeof header);
  ReadAt(fd, headerBytes, present, 0, fileSize);
  // What is there of the magic number decides first: a zeroed or foreign file is no ELF file
  // at all, an ELF file that ends inside its header is one cut short.
  if (std::memcmp(headerBytes, ELFMAG, std::min<std::size_t>(present, SELFMAG)) != 0)
    throw ModuleRejected("not an ELF shared object");
  // An empty file gets here too, since comparing zero bytes of the magic number finds no
  // difference: "cut short: 0 bytes, where its ELF headers need 64".
  if (present < sizeof header) CutShort(fileSize, sizeof header);
  if (!IsSharedObject(header)) throw ModuleRejected("not an ELF shared object");

  const std::uint64_t programHeadersEnd = EndOf(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr));
  const std::uint64_t sectionsEnd = EndOf(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr));
  // The section table is not part of the image, but its end is checked so that a file cut off
  // behind its last segment is still refused.
  if (programHeadersEnd > fileSize || sectionsEnd > fileSize)
    CutShort(fileSize, std::max(programHeadersEnd, sectionsEnd));

  std::string programHeaders(header.e_phnum * sizeof(Elf64_Phdr), '\0');
  ReadAt(fd, programHeaders.data(), programHeaders.size(), header.e_phoff, fileSize);
  // Starting from at least the header's size keeps the final memcpy inside the image.
  std::uint64_t imageEnd = std::max<std::uint64_t>(sizeof header, programHeadersEnd);
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    std::memcpy(&segment, programHeaders.data() + i * sizeof segment, sizeof segment);
    // The size in the file counts, not p_memsz, whose excess is zero-filled memory: offset 4096
    // with p_filesz 512 ends at 4608.
    if (segment.p_type == PT_LOAD)
      imageEnd = std::max(imageEnd, EndOf(segment.p_offset, 1, segment.p_filesz));
  }
  if (imageEnd > fileSize) CutShort(fileSize, imageEnd);
  // Checked before the allocation, so a file's headers cannot ask for more memory than maxImage. A
  // smaller image passes; CheckedImage compares the exact size.
  if (imageEnd > maxImage)
    throw ModuleRejected("its loaded part has " + std::to_string(imageEnd) + " bytes, more than " +
                         std::to_string(maxImage));

  std::string image(imageEnd, '\0');
  ReadAt(fd, image.data(), image.size(), 0, fileSize);
  header.e_shoff = 0;
  header.e_shnum = 0;
  header.e_shstrndx = 0;
  // Puts the header that was checked above, with its section fields cleared, over the one just
  // read; the file is not touched.
  std::memcpy(image.data(), &header, sizeof header);
  return image;
}

}  // namespace cli
