// A CFB-8 ciphertext deciphered in pieces on every core. Deciphering, each byte's shift register
// is the eight ciphertext bytes before it, all known beforehand, so a piece deciphers from the
// eight bytes before it alone: they are kept aside before any piece overwrites them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "knowledge/cipher_pass.h"
#include "platform/work_team.h"

namespace olvin {

class Cfb8Pieces {
 public:
  // The pieces of a text of length bytes: pieceBytes each (at least the 8 of a register), at
  // least one piece, the last taking the rest of the text. Each piece's cipher is keyed here
  // (keying may fail), so that deciphering cannot.
  Cfb8Pieces(std::size_t length, std::size_t pieceBytes);

  std::size_t Count() const { return pieces_.size(); }
  std::size_t Begin(std::size_t piece) const { return piece * pieceBytes_; }
  std::size_t End(std::size_t piece) const {
    return piece + 1 == pieces_.size() ? length_ : Begin(piece + 1);
  }

  // Deciphers text in place, as one CFB-8 pass of a freshly keyed data-file cipher would, on
  // team; once. Throws std::invalid_argument, and changes nothing, when text is not of the length
  // cut here.
  void Decipher(std::span<std::uint8_t> text, WorkTeam& team);

 private:
  struct Piece {
    CipherPass cipher;
    std::array<std::uint8_t, 8> chain{};
  };
  std::size_t length_;
  std::size_t pieceBytes_;
  std::vector<Piece> pieces_;
};

}  // namespace olvin
