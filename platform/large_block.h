// Memory for the dictionary's large arrays (its text, line starts and index): left uninitialised,
// since every byte is written before it is read, and in huge pages where the system offers them,
// so that filling tens of megabytes costs one page fault for every 2 MB instead of one for
// every 4 KB, which is much of the time a load takes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>

namespace olvin {

// size bytes (at least one), or nullptr; given back with std::free.
void* AllocateLarge(std::size_t size);

// Has the system supply the pages of the first size bytes of a block from AllocateLarge at once,
// instead of one page fault at a time as they are first written. Does nothing for a small block,
// or where the system cannot.
void PrefaultLarge(void* bytes, std::size_t size);

// Gives back the end of a block from AllocateLarge past its first size bytes (at least one); the
// block may move. Never fails: a block that cannot shrink stays as it is.
void* ShrinkLarge(void* bytes, std::size_t size);

// An array of trivial elements in one block from AllocateLarge, allocated for a capacity and then
// used up to a size, so that a load can take all its memory before its work begins and the work
// cannot fail for want of it.
template <typename T>
class LargeArray {
 public:
  LargeArray() = default;
  // Room for capacity elements, uninitialised, and a size of 0. Throws std::bad_alloc.
  explicit LargeArray(std::size_t capacity) : capacity_(capacity) {
    void* bytes = capacity > static_cast<std::size_t>(-1) / sizeof(T)
                      ? nullptr
                      : AllocateLarge(capacity * sizeof(T));
    if (bytes == nullptr) throw std::bad_alloc();
    elements_.reset(static_cast<T*>(bytes));
  }

  // Uses the first size elements (at most the capacity).
  void SetSize(std::size_t size) { size_ = size; }
  // Gives back the room past the size.
  void ShrinkToSize() {
    elements_.reset(static_cast<T*>(ShrinkLarge(elements_.release(), size_ * sizeof(T))));
    capacity_ = size_;
  }

  T* data() { return elements_.get(); }
  const T* data() const { return elements_.get(); }
  std::size_t size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  T& operator[](std::size_t i) { return elements_.get()[i]; }
  const T& operator[](std::size_t i) const { return elements_.get()[i]; }
  std::span<T> Span() { return {data(), size_}; }
  std::span<const T> Span() const { return {data(), size_}; }

 private:
  struct Free {
    void operator()(T* elements) const { std::free(elements); }
  };
  std::unique_ptr<T, Free> elements_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace olvin
