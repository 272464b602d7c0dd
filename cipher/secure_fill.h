// Overwrites key material so that the compiler cannot drop the stores as dead, even in a
// destructor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace olvin {

void SecureFill(void* data, std::size_t size, std::uint8_t value);

}  // namespace olvin
