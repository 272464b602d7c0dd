/*
 * Fixes the cut when constructed, then deciphers in two phases: one thread gathers the chain
 * blocks, and only then does the team overwrite the text.
 */
#include "knowledge/cbc_pieces.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace olvin {

namespace {

constexpr std::size_t Block = 8;

}  // namespace

CbcPieces::CbcPieces(std::uint32_t length, std::size_t pieceBlocks)
    : length_(length),
      pieceBytes_(std::max<std::size_t>(pieceBlocks, 1) * Block),
      pieces_(std::max<std::size_t>(length / pieceBytes_, 1)) {}

void CbcPieces::Decipher(std::span<std::uint8_t> text, WorkTeam& team) {
  if (text.size() != length_) throw std::invalid_argument("text not of the length cut");
  std::uint8_t* const bytes = text.data();
  for (std::size_t piece = 1; piece < Count(); ++piece) {
    std::memcpy(pieces_[piece].chain.data(), bytes + Begin(piece) - Block, Block);
  }
  team.ForEach(Count(), [&](std::size_t piece) {
    KeyedCipher& cipher = *pieces_[piece].cipher;
    // Piece 0 has no ciphertext before it and keeps the start vector its keying left.
    if (piece > 0) cipher.SetStartVector(pieces_[piece].chain.data());
    cipher.DecipherBytes(bytes + Begin(piece), bytes + Begin(piece),
                         static_cast<std::uint32_t>(End(piece) - Begin(piece)));
  });
}

}  // namespace olvin
