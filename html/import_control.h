// What the caller sees and steers of an HTML import that runs on another thread: how far the
// parser has read the page, and a request to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace html {

struct ImportControl {
  std::atomic<bool> cancel{false};          // set by the caller: the import ends at its next read
  std::atomic<std::uint64_t> bytesRead{0};  // of the page, by the parser, so far
};

// Thrown by an import whose ImportControl::cancel was set. No failure of the import: its sink
// is told nothing more.
class ImportCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "import cancelled"; }
};

}  // namespace html
