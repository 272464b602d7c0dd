// The response file's stream deciphered in pieces: for every cut, the same bytes as one CFB-8 pass
// of the data-file cipher, over lines of every length, empty ones and ones across a cut included.
#include "knowledge/cfb8_pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "knowledge/cipher_pass.h"

namespace olvin {
namespace {

// Lines of 0 to 40 bytes, a fifth of them empty, back to back as the file's stream holds them.
std::string RandomLineStream(std::mt19937& random, std::size_t lines) {
  std::string stream;
  for (std::size_t line = 0; line < lines; ++line) {
    const std::size_t length = random() % 5 == 0 ? 0 : random() % 41;
    for (std::size_t i = 0; i < length; ++i) stream += static_cast<char>(random());
  }
  return stream;
}

std::vector<std::uint8_t> Cfb8CipherText(const std::string& plain) {
  std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  CipherPass cipher;
  cipher->EncipherCfb8(bytes.data(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

std::vector<std::uint8_t> DecipheredInOneCfb8Pass(std::vector<std::uint8_t> bytes) {
  CipherPass cipher;
  cipher->DecipherCfb8(bytes.data(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

TEST(Cfb8Pieces, EveryCutDeciphersAsOnePass) {
  std::mt19937 random(20270103);
  WorkTeam team(4);
  for (int round = 0; round < 200; ++round) {
    const std::string plain = RandomLineStream(random, random() % 60);
    // Pieces down to the 8 bytes of one register, and cuts not on block bounds.
    const std::size_t pieceBytes = 1 + random() % 70;
    const std::vector<std::uint8_t> cipherText = Cfb8CipherText(plain);
    ASSERT_EQ(DecipheredInOneCfb8Pass(cipherText),
              std::vector<std::uint8_t>(plain.begin(), plain.end()));
    Cfb8Pieces cut(cipherText.size(), pieceBytes);
    ASSERT_GE(cut.Count(), 1u);
    EXPECT_EQ(cut.Begin(0), 0u);
    EXPECT_EQ(cut.End(cut.Count() - 1), cipherText.size());
    for (std::size_t piece = 1; piece < cut.Count(); ++piece) {
      EXPECT_EQ(cut.Begin(piece), cut.End(piece - 1));
      EXPECT_GE(cut.End(piece - 1) - cut.Begin(piece - 1), 8u);
      EXPECT_LT(cut.Begin(piece), cut.End(piece));
    }
    std::vector<std::uint8_t> bytes = cipherText;
    cut.Decipher(bytes, team);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(plain.begin(), plain.end()))
        << "round " << round << ": " << plain.size() << " bytes in pieces of " << pieceBytes;
  }
}

TEST(Cfb8Pieces, ATextOfAnotherLengthIsRefusedUntouched) {
  WorkTeam team(4);
  for (const std::size_t length : {99u, 101u}) {
    Cfb8Pieces pieces(100, 16);
    std::vector<std::uint8_t> bytes(length, 0x5A);
    const std::vector<std::uint8_t> before = bytes;
    EXPECT_THROW(pieces.Decipher(bytes, team), std::invalid_argument);
    EXPECT_EQ(bytes, before);
  }
}

}  // namespace
}  // namespace olvin
