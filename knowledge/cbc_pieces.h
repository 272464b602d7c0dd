// A CBC text deciphered in pieces on every core. In CBC a block deciphers from its own ciphertext
// and the ciphertext block before it, so the pieces decipher at once, each chained from the last
// ciphertext block before it, kept aside before any piece overwrites it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace olvin {

using ChainBlock = std::array<std::uint8_t, 8>;

// How a text of length bytes is cut: count pieces (at least one) of pieceBlocks blocks each,
// except the last, which takes the rest of the text, the tail shorter than a block included.
// Every start, end and chain vector comes from this one cut.
struct CbcPieces {
  std::size_t count;
  std::size_t pieceBytes;
  std::uint32_t length;

  std::size_t Begin(std::size_t piece) const { return piece * pieceBytes; }
  std::size_t End(std::size_t piece) const {
    return piece + 1 == count ? length : Begin(piece + 1);
  }
};

CbcPieces CutIntoPieces(std::uint32_t length, std::size_t pieceBlocks);

// Deciphers the length bytes at bytes in place, as one pass of a freshly keyed data-file cipher
// would, in the pieces of CutIntoPieces(length, pieceBlocks); chains holds a block for each piece.
// Pieces not yet begun are skipped once stop is set. Throws nothing.
void DecipherInPieces(std::uint8_t* bytes, std::uint32_t length, std::size_t pieceBlocks,
                      std::span<ChainBlock> chains, const std::atomic<bool>& stop);

}  // namespace olvin
