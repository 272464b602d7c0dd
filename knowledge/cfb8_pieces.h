// A CFB-8 stream deciphered in pieces on every core. Deciphering, each byte's shift register is
// the eight ciphertext bytes before it, all known beforehand, so a piece deciphers from the eight
// bytes before it alone: they are kept aside before any piece overwrites them.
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
  // At most pieces pieces to a call (at least one), each of minPieceBytes at least (at least the
  // 8 of a register). Each piece's cipher is keyed here (keying may fail), so that deciphering
  // cannot.
  Cfb8Pieces(std::size_t pieces, std::size_t minPieceBytes);

  // The length of each piece of a text of length bytes, the last taking the rest.
  std::size_t PieceBytes(std::size_t length) const;

  // Deciphers text in place as the next bytes of one CFB-8 pass of a freshly keyed data-file
  // cipher: the stream runs on from the texts of the calls before, as the cipher's chain would.
  void Decipher(std::span<std::uint8_t> text, WorkTeam& team);

 private:
  using Register = std::array<std::uint8_t, 8>;
  struct Piece {
    CipherPass cipher;
    Register chain{};
  };
  std::size_t minPieceBytes_;
  std::vector<Piece> pieces_;
  // The eight ciphertext bytes before the next call's text.
  Register register_{};
};

}  // namespace olvin
