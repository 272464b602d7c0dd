// The response file's stream deciphered in pieces: for every cut, the same bytes as one CFB-8 pass
// of the data-file cipher, over lines of every length, empty ones and ones across a cut included.
#include "knowledge/cfb8_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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

// Each round deciphers a stream of drawn lines in runs of drawn lengths (empty ones and ones
// shorter than a register among them), with a drawn number of pieces of a drawn least length,
// down to the 8 bytes of one register, so that cuts fall anywhere in a line and between lines.
TEST(Cfb8Pieces, EveryCutDeciphersAsOnePass) {
  std::mt19937 random(20270103);
  WorkTeam team(4);
  for (int round = 0; round < 300; ++round) {
    const std::string plain = RandomLineStream(random, random() % 80);
    const std::vector<std::uint8_t> cipherText = Cfb8CipherText(plain);
    ASSERT_EQ(DecipheredInOneCfb8Pass(cipherText),
              std::vector<std::uint8_t>(plain.begin(), plain.end()));
    const std::size_t pieces = 1 + random() % 9;
    const std::size_t minPieceBytes = random() % 40;
    Cfb8Pieces stream(pieces, minPieceBytes);
    std::vector<std::uint8_t> bytes = cipherText;
    std::string runs;
    for (std::size_t done = 0; done < bytes.size();) {
      const std::size_t run = std::min<std::size_t>(
          bytes.size() - done, random() % 3 == 0 ? random() % 9 : random() % 400);
      const std::size_t pieceBytes = stream.PieceBytes(run);
      EXPECT_GE(pieceBytes, std::max<std::size_t>(minPieceBytes, 8));
      EXPECT_LE((run + pieceBytes - 1) / pieceBytes, pieces);
      stream.Decipher({bytes.data() + done, run}, team);
      runs += ' ';
      runs += std::to_string(run);
      done += run;
    }
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(plain.begin(), plain.end()))
        << "round " << round << ": " << pieces << " pieces of at least " << minPieceBytes
        << " bytes, runs" << runs;
  }
}

}  // namespace
}  // namespace olvin
