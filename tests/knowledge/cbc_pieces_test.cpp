// The dictionary's text deciphered in pieces: for every cut, the same bytes as one pass of the
// data-file cipher, the tail shorter than a block included.
#include "knowledge/cbc_pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "knowledge/cipher_pass.h"

namespace olvin {
namespace {

// With 32 bytes to a piece, inputs of at most 255 bytes already give one to seven pieces.
constexpr std::size_t PieceBlocks = 4;
constexpr std::size_t PieceBytes = PieceBlocks * 8;

std::vector<std::uint8_t> Enciphered(std::size_t length) {
  std::mt19937 random(static_cast<std::uint32_t>(length));
  std::vector<std::uint8_t> bytes(length);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  CipherPass cipher;
  cipher->EncipherBytes(bytes.data(), bytes.data(), static_cast<std::uint32_t>(length));
  return bytes;
}

// Takes the bytes by value, so the caller keeps the ciphertext for the run in pieces.
std::vector<std::uint8_t> DecipheredInOnePass(std::vector<std::uint8_t> bytes) {
  CipherPass cipher;
  cipher->DecipherBytes(bytes.data(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

TEST(CbcPieces, EveryCutDeciphersAsOnePass) {
  const struct {
    std::size_t length;
    std::size_t pieces;
  } cases[] = {
      {0, 1},
      {5, 1},
      {PieceBytes - 1, 1},
      {PieceBytes, 1},
      {2 * PieceBytes - 1, 1},
      {2 * PieceBytes, 2},
      {2 * PieceBytes + 1, 2},
      {2 * PieceBytes + 8, 2},
      {3 * PieceBytes - 1, 2},
      {3 * PieceBytes, 3},
      {3 * PieceBytes + 7, 3},
      {7 * PieceBytes, 7},
      {7 * PieceBytes + 3, 7},
      {8 * PieceBytes - 1, 7},
  };
  WorkTeam team(4);
  for (const auto& c : cases) {
    CbcPieces cut(static_cast<std::uint32_t>(c.length), PieceBlocks);
    ASSERT_EQ(cut.Count(), c.pieces) << c.length;
    EXPECT_EQ(cut.Begin(0), 0u) << c.length;
    EXPECT_EQ(cut.End(cut.Count() - 1), c.length) << c.length;
    for (std::size_t piece = 1; piece < cut.Count(); ++piece) {
      EXPECT_EQ(cut.Begin(piece), cut.End(piece - 1)) << c.length;
      EXPECT_EQ(cut.Begin(piece) % 8, 0u) << c.length;
    }
    std::vector<std::uint8_t> bytes = Enciphered(c.length);
    const std::vector<std::uint8_t> expected = DecipheredInOnePass(bytes);
    cut.Decipher(bytes, team);
    EXPECT_EQ(bytes, expected) << c.length << " bytes in " << c.pieces << " pieces";
  }
}

// The pieces are cut once, for one length: a text of another length would be deciphered with
// the wrong chain blocks or past its end.
TEST(CbcPieces, ATextOfAnotherLengthIsRefusedUntouched) {
  WorkTeam team(4);
  for (const std::size_t length : {7 * PieceBytes - 8, 7 * PieceBytes + 8}) {
    CbcPieces pieces(7 * PieceBytes, PieceBlocks);
    std::vector<std::uint8_t> bytes = Enciphered(length);
    const std::vector<std::uint8_t> before = bytes;
    EXPECT_THROW(pieces.Decipher(bytes, team), std::invalid_argument) << length;
    EXPECT_EQ(bytes, before) << length;
  }
}

}  // namespace
}  // namespace olvin
