// What the caller sees and steers of a report build that runs on another thread: how far the
// file has been read, and a request to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace report {

struct BuildControl {
  std::atomic<bool> cancel{false};          // set by the caller: the build ends at its next read
  std::atomic<std::uint64_t> bytesRead{0};  // of the file, so far
};

// Thrown by a build whose BuildControl::cancel was set.
class BuildCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "report cancelled"; }
};

}  // namespace report
