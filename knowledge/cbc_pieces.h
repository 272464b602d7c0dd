// A CBC text deciphered in pieces on every core. In CBC a block deciphers from its own ciphertext
// and the ciphertext block before it, so the pieces decipher at once, each chained from the last
// ciphertext block before it, kept aside before any piece overwrites it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "knowledge/cipher_pass.h"

namespace olvin {

// What one piece needs, made before any piece runs so that no piece can fail: its own cipher,
// keyed (keying may fail), and the chain block it starts from.
struct CbcPiece {
  CipherPass cipher;
  std::array<std::uint8_t, 8> chain{};
};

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
// would, in the pieces of CutIntoPieces(length, pieceBlocks), one of pieces for each. Pieces not
// yet begun are skipped once stop is set. Throws nothing.
void DecipherInPieces(std::uint8_t* bytes, std::uint32_t length, std::size_t pieceBlocks,
                      std::span<CbcPiece> pieces, const std::atomic<bool>& stop) noexcept;

}  // namespace olvin
