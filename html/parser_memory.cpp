#include "html/parser_memory.h"

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace html {
namespace {

// Static TLS: the pages module that holds this is loaded with dlopen, and a dynamic TLS block
// first reached from libxml2's hooks during its clean-up at exit leaves LeakSanitizer a broken
// record of the thread's TLS, so the sanitizer build's --html runs died at exit.
__attribute__((tls_model("initial-exec"))) thread_local ParserMemory* current = nullptr;

// What malloc gave, as the heap counts it; a block's usable size does not change while it
// is held, so its allocation and its release count alike.
std::int64_t SizeOf(void* p) { return p ? static_cast<std::int64_t>(malloc_usable_size(p)) : 0; }

constexpr std::size_t PageSize = 4096;
// A piece given back is large enough that a run of small failures costs a few calls.
constexpr std::size_t LeastPiece = 1 << 20;

}  // namespace

// The hooks libxml2 allocates through; outside a parse they only pass the calls on.
struct ParserAllocator {
  template <typename Allocation>
  static void* Allocated(std::size_t size, Allocation&& allocation) {
    void* p = allocation();
    while (!p && current && current->GiveBack(size)) {
      current->m_ranOut = true;
      p = allocation();
    }
    return p;
  }

  static void* Allocate(std::size_t size) {
    void* p = Allocated(size, [&] { return std::malloc(size); });
    if (current) current->m_held += SizeOf(p);
    return p;
  }

  static void* Reallocate(void* old, std::size_t size) {
    const std::int64_t before = current ? SizeOf(old) : 0;
    void* p = Allocated(size, [&] { return std::realloc(old, size); });
    if (current && p) current->m_held += SizeOf(p) - before;
    return p;
  }

  static void Release(void* p) {
    if (current) current->m_held -= SizeOf(p);
    std::free(p);
  }

  static char* Duplicate(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(Allocate(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
  }
};

ParserMemory::ParserMemory() {
  static const bool ready = [] {
    xmlMemSetup(ParserAllocator::Release, ParserAllocator::Allocate, ParserAllocator::Reallocate,
                ParserAllocator::Duplicate);
    xmlInitParser();
    return true;
  }();
  (void)ready;
  // Address space alone: an address-space limit counts it, the memory in use does not.
  void* reserve = ::mmap(nullptr, ParserReserveBytes, PROT_NONE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserve == MAP_FAILED) throw std::bad_alloc();
  m_reserve = static_cast<char*>(reserve);
  m_reserveLeft = ParserReserveBytes;
  m_outer = current;
  current = this;
}

ParserMemory::~ParserMemory() {
  current = m_outer;
  if (m_reserveLeft > 0) ::munmap(m_reserve, m_reserveLeft);
}

bool ParserMemory::GiveBack(std::size_t size) {
  if (m_reserveLeft == 0) return false;
  std::size_t piece = size + size / 2 + LeastPiece;
  piece = (piece + PageSize - 1) / PageSize * PageSize;
  if (piece > m_reserveLeft) piece = m_reserveLeft;
  m_reserveLeft -= piece;
  ::munmap(m_reserve + m_reserveLeft, piece);
  return true;
}

}  // namespace html
