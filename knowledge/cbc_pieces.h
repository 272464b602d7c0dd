// A CBC text deciphered in pieces on every core. In CBC a block deciphers from its own ciphertext
// and the ciphertext block before it, so the pieces decipher at once, each chained from the last
// ciphertext block before it, kept aside before any piece overwrites it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "knowledge/cipher_pass.h"
#include "platform/work_team.h"

namespace olvin {

class CbcPieces {
 public:
  // The pieces of a text of length bytes: pieceBlocks blocks each, at least one piece, the last
  // taking the rest of the text, the tail shorter than a block included. Each piece's cipher is
  // keyed here (keying may fail), so that deciphering cannot.
  CbcPieces(std::uint32_t length, std::size_t pieceBlocks);

  std::size_t Count() const { return pieces_.size(); }
  std::size_t Begin(std::size_t piece) const { return piece * pieceBytes_; }
  std::size_t End(std::size_t piece) const {
    return piece + 1 == pieces_.size() ? length_ : Begin(piece + 1);
  }

  // Deciphers text in place, as one pass of a freshly keyed data-file cipher would, on team; once.
  // Throws std::invalid_argument, and changes nothing, when text is not of the length cut here.
  void Decipher(std::span<std::uint8_t> text, WorkTeam& team);

 private:
  struct Piece {
    CipherPass cipher;
    std::array<std::uint8_t, 8> chain{};
  };
  std::uint32_t length_;
  std::size_t pieceBytes_;
  std::vector<Piece> pieces_;
};

}  // namespace olvin
