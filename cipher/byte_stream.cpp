/*
 * Serves reads by shrinking a view over the caller's bytes, so a drained source returns 0, and
 * appends writes to a growing string.
 */
#include "cipher/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace olvin {

std::size_t MemorySource::Read(std::uint8_t* buffer, std::size_t count) {
  const std::size_t delivered = std::min(count, bytes_.size());
  std::memcpy(buffer, bytes_.data(), delivered);
  bytes_.remove_prefix(delivered);
  return delivered;
}

void MemorySink::Write(const std::uint8_t* data, std::size_t count) {
  bytes_.append(reinterpret_cast<const char*>(data), count);
}

}  // namespace olvin
