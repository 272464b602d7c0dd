// Memory for the dictionary's large arrays (its text, line starts and index): left uninitialised,
// since every byte is written before it is read, and in huge pages where the system offers them,
// so that filling tens of megabytes costs one page fault for every 2 MB instead of one for
// every 4 KB, which is much of the time a load takes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace olvin {

// size bytes (at least one), or nullptr; given back with std::free.
void* AllocateLarge(std::size_t size);

// Has the system supply the pages of the first size bytes of a block from AllocateLarge at once,
// on as many cores as ParallelSplit may use, instead of one page fault at a time as they are first
// written: clearing fresh pages is much of the cost of filling a large block. Does nothing for a
// small block, or where the system cannot.
void PrefaultLarge(void* bytes, std::size_t size);

// An allocator for std::vector that takes its memory from AllocateLarge and leaves new elements
// of trivial types uninitialised: resize only reserves what is written next.
template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}  // NOLINT: converts as allocators do

  T* allocate(std::size_t count) {
    void* bytes = count > static_cast<std::size_t>(-1) / sizeof(T)
                      ? nullptr
                      : AllocateLarge(count * sizeof(T));
    if (bytes == nullptr) throw std::bad_alloc();
    return static_cast<T*>(bytes);
  }
  void deallocate(T* elements, std::size_t) { std::free(elements); }

  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const {
    return true;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace olvin
