#include "cli/failure_reserve.h"

#include <cstdlib>
#include <new>

namespace cli {
namespace {

// Far more than a throw, its unwinding and the message take, and small beside the program.
constexpr std::size_t ReserveSize = 256 * 1024;

void* reserve = nullptr;

// Called by operator new when an allocation fails. A retry could take the reserve for the
// program's own data and leave the failure path without it again, so this fails at once.
void GiveBackReserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

bool ReserveMemoryForFailures() {
  reserve = std::malloc(ReserveSize);
  if (!reserve) return false;
  std::set_new_handler(GiveBackReserve);
  return true;
}

}  // namespace cli
