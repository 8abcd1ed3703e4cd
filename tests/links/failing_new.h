// Replaces the global operator new so that a test can fail the n-th allocation from now on.
// Include it in exactly one source of a test binary: the replacement is the binary's.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace links::testing {

// Allocations left before one fails; below zero, none fails.
inline std::atomic<long> g_allocationsLeft{-1};

}  // namespace links::testing

namespace {

// Out of line, so that the compiler does not pair a free with the new it cannot see through.
[[gnu::noinline]] void* Allocate(std::size_t size) {
  auto& left = links::testing::g_allocationsLeft;
  if (left.load() >= 0 && left.fetch_sub(1) == 0) {
    left.store(-1);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
