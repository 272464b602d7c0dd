// Memory for the dictionary's large arrays (its text, line starts and index): left uninitialised,
// since every byte is written before it is read, and given back in place when a load needs less
// than it took.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

namespace olvin {

// An array of trivial elements in one block, allocated for a capacity and then used up to a size.
template <typename T>
class LargeArray {
 public:
  LargeArray() = default;
  // Room for capacity elements, uninitialised, and a size of 0. Throws std::bad_alloc.
  explicit LargeArray(std::size_t capacity) : capacity_(capacity) {
    void* bytes = capacity > static_cast<std::size_t>(-1) / sizeof(T)
                      ? nullptr
                      : std::malloc(std::max<std::size_t>(capacity * sizeof(T), 1));
    if (bytes == nullptr) throw std::bad_alloc();
    elements_.reset(static_cast<T*>(bytes));
  }

  // Uses the first size elements (at most the capacity).
  void SetSize(std::size_t size) { size_ = size; }
  // Gives back the room past the size; a block that cannot shrink stays as it is.
  void ShrinkToSize() {
    if (void* shrunk = std::realloc(elements_.get(), std::max<std::size_t>(size_ * sizeof(T), 1))) {
      static_cast<void>(elements_.release());
      elements_.reset(static_cast<T*>(shrunk));
      capacity_ = size_;
    }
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
