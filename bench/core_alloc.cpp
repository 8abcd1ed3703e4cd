// Heap use of one import, counted through a replaced operator new: the peak over the import
// and what is still held after it. What the import holds beyond the entries it added is its
// own buffers, which must be the same for a tiny file, a refused one and 8 MiB on one line.
// A binary of its own, because the counting taxes every allocation of whatever it links.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/bench_support.h"
#include "links/captions.h"
#include "links/errors.h"
#include "links/import.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> allocations{0};

// Room in front of each block for its size, kept at the alignment new promises.
constexpr std::size_t Header = alignof(std::max_align_t);

void* CountedAlloc(std::size_t size) {
  auto* raw = static_cast<unsigned char*>(std::malloc(size + Header));
  if (!raw) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(raw) = size;
  const std::size_t now = liveBytes += size;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  ++allocations;
  return raw + Header;
}

void CountedFree(void* p) noexcept {
  if (!p) return;
  auto* raw = static_cast<unsigned char*>(p) - Header;
  liveBytes -= *reinterpret_cast<std::size_t*>(raw);
  std::free(raw);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace bench {
namespace {

void HeapOfImport(benchmark::State& state, const std::string& path) {
  links::LatestCaption caption;
  caption.SetCaption(std::string(64, ' '));  // a window's caption buffer exists before
  std::size_t peak = 0, held = 0, count = 0;
  int entries = 0;
  for (auto _ : state) {
    links::MemoryLinkList list;
    const std::size_t before = liveBytes.load();
    const std::size_t allocationsBefore = allocations.load();
    peakBytes = before;
    try {
      links::Import(path, list, caption);
    } catch (const links::EIntOverflow&) {
    }
    peak = peakBytes.load() - before;
    held = liveBytes.load() - before;
    count = allocations.load() - allocationsBefore;
    entries = list.EntryCount();
  }
  state.counters["entries"] = entries;
  state.counters["peak_heap_B"] = static_cast<double>(peak);
  state.counters["held_after_B"] = static_cast<double>(held);
  // The peak above what the finished list holds: buffers and temporaries of the import.
  state.counters["transient_B"] = static_cast<double>(peak - held);
  state.counters["allocations"] = static_cast<double>(count);
}

void BM_ImportHeapTiny(benchmark::State& state) { HeapOfImport(state, TinyFile()); }
BENCHMARK(BM_ImportHeapTiny)->Unit(benchmark::kMillisecond);

void BM_ImportHeapLfOnly8MiB(benchmark::State& state) {
  HeapOfImport(state, CorpusFile("wide-lf.htm"));
}
BENCHMARK(BM_ImportHeapLfOnly8MiB)->Unit(benchmark::kMillisecond);

void BM_ImportHeapRefused32768(benchmark::State& state) {
  HeapOfImport(state, CorpusFile("bookmarks-32768.htm"));
}
BENCHMARK(BM_ImportHeapRefused32768)->Unit(benchmark::kMillisecond);

void BM_ImportHeapBookmarks(benchmark::State& state) {
  HeapOfImport(state, CorpusFile("bookmarks-" + std::to_string(state.range(0)) + ".htm"));
}
BENCHMARK(BM_ImportHeapBookmarks)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
