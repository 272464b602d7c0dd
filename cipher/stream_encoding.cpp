/*
 * Runs a stream through the byte routines in chunks of at most 8192 bytes, transforming each chunk
 * in place and writing it out before the next is read. Both directions share one loop and differ
 * only in the member routine passed to it.
 */
#include <algorithm>
#include <array>

#include "cipher/dcp_cipher.h"

namespace olvin {
namespace {

// A whole number of blocks, so that only the last chunk of a stream can end in a tail.
constexpr std::uint32_t kChunkSize = 8192;

}  // namespace

std::uint32_t TDCP_cipher::EncipherStream(ByteSource& source, ByteSink& destination,
                                          std::uint32_t count) {
  return TransformStream(source, destination, count, &TDCP_cipher::EncipherBytes);
}

std::uint32_t TDCP_cipher::DecipherStream(ByteSource& source, ByteSink& destination,
                                          std::uint32_t count) {
  return TransformStream(source, destination, count, &TDCP_cipher::DecipherBytes);
}

std::uint32_t TDCP_cipher::TransformStream(ByteSource& source, ByteSink& destination,
                                           std::uint32_t count, BytesRoutine transform) {
  std::array<std::uint8_t, kChunkSize> buffer;
  std::uint32_t total = 0;
  for (std::uint32_t left = count; left > 0;) {
    const std::uint32_t asked = std::min(left, kChunkSize);
    const auto delivered = static_cast<std::uint32_t>(source.Read(buffer.data(), asked));
    total += delivered;
    (this->*transform)(buffer.data(), buffer.data(), delivered);
    destination.Write(buffer.data(), delivered);
    // Counts down by what was asked for, not by what arrived, so a source that runs short still
    // ends the loop. A count of 20000 asks for 8192, 8192 and 3616.
    left -= asked;
  }
  return total;
}

}  // namespace olvin
