/*
 * Deciphers a stream that arrives over several calls, cutting each call's text anew. The register
 * carries the stream from call to call, so calls must come in stream order. Everything read from
 * the ciphertext for chaining is copied before the team starts.
 */
#include "knowledge/cfb8_pieces.h"

#include <algorithm>
#include <cstring>

namespace olvin {

Cfb8Pieces::Cfb8Pieces(std::size_t pieces, std::size_t minPieceBytes)
    : minPieceBytes_(std::max(minPieceBytes, sizeof(Register))),
      pieces_(std::max<std::size_t>(pieces, 1)) {
  pieces_[0].cipher->GetChainVector(register_.data());
}

std::size_t Cfb8Pieces::PieceBytes(std::size_t length) const {
  // Rounding up keeps the count within the ciphers at hand: 100 bytes over 8 pieces give 13 each,
  // the last taking 9.
  const std::size_t even = (length + pieces_.size() - 1) / pieces_.size();
  return std::max(even, minPieceBytes_);
}

void Cfb8Pieces::Decipher(std::span<std::uint8_t> text, WorkTeam& team) {
  const std::size_t length = text.size();
  if (length == 0) return;
  std::uint8_t* const bytes = text.data();
  const std::size_t pieceBytes = PieceBytes(length);
  const std::size_t count = (length + pieceBytes - 1) / pieceBytes;
  pieces_[0].chain = register_;
  for (std::size_t piece = 1; piece < count; ++piece) {
    std::memcpy(pieces_[piece].chain.data(), bytes + piece * pieceBytes - sizeof(Register),
                sizeof(Register));
  }
  // The register for the next call: the last eight bytes of this text, or of the register and a
  // text shorter than it.
  const std::size_t kept = std::min(length, sizeof(Register));
  // With a 3-byte text, the register's last 5 bytes move to the front and the 3 new ones follow.
  std::memmove(register_.data(), register_.data() + kept, sizeof(Register) - kept);
  std::memcpy(register_.data() + sizeof(Register) - kept, bytes + length - kept, kept);
  team.ForEach(count, [&](std::size_t piece) {
    KeyedCipher& cipher = *pieces_[piece].cipher;
    // Piece 0 is set too, since its cipher may have run in an earlier call.
    cipher.SetStartVector(pieces_[piece].chain.data());
    const std::size_t begin = piece * pieceBytes;
    const std::size_t end = std::min(length, begin + pieceBytes);
    cipher.DecipherCfb8(bytes + begin, bytes + begin, static_cast<std::uint32_t>(end - begin));
  });
}

}  // namespace olvin
