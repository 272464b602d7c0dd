#include "knowledge/cfb8_pieces.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace olvin {

namespace {

constexpr std::size_t Register = 8;

}  // namespace

Cfb8Pieces::Cfb8Pieces(std::size_t length, std::size_t pieceBytes)
    : length_(length),
      pieceBytes_(std::max(pieceBytes, Register)),
      pieces_(std::max<std::size_t>((length + pieceBytes_ - 1) / pieceBytes_, 1)) {}

void Cfb8Pieces::Decipher(std::span<std::uint8_t> text, WorkTeam& team) {
  if (text.size() != length_) throw std::invalid_argument("text not of the length cut");
  std::uint8_t* const bytes = text.data();
  for (std::size_t piece = 1; piece < Count(); ++piece) {
    std::memcpy(pieces_[piece].chain.data(), bytes + Begin(piece) - Register, Register);
  }
  team.ForEach(Count(), [&](std::size_t piece) {
    KeyedCipher& cipher = *pieces_[piece].cipher;
    if (piece > 0) cipher.SetStartVector(pieces_[piece].chain.data());
    cipher.DecipherCfb8(bytes + Begin(piece), bytes + Begin(piece),
                        static_cast<std::uint32_t>(End(piece) - Begin(piece)));
  });
}

}  // namespace olvin
