#include "cipher/secure_fill.h"

#include <cstring>

namespace olvin {

void SecureFill(void* data, std::size_t size, std::uint8_t value) {
  std::memset(data, value, size);
  // The empty statement claims to read the memory, so the fill above must really happen.
  asm volatile("" : : "r"(data) : "memory");
}

}  // namespace olvin
