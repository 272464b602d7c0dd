#include "cipher/secure_fill.h"

#include <cstring>

namespace olvin {

void SecureFill(void* data, std::size_t size, std::uint8_t value) {
  // An empty buffer may have no address at all, which memset does not accept.
  if (size == 0) return;
  std::memset(data, value, size);
  // The empty statement claims to read the memory, so the fill above must really happen.
  asm volatile("" : : "r"(data) : "memory");
}

}  // namespace olvin
