// The line encoding: CFB-8 ciphertext in Base64, one cipher for a whole file of lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cipher/keyed_cipher.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

TEST(LineEncoding, AnEmptyLineIsEmptyBothWaysAndLeavesTheRegister) {
  KeyedCipher writer;
  writer.EncodeLine("before");
  const auto chain = writer.ChainVector();
  EXPECT_EQ(writer.EncodeLine(""), "");
  EXPECT_EQ(writer.ChainVector(), chain);
  EXPECT_EQ(writer.DecodeLine(""), "");
  EXPECT_EQ(writer.ChainVector(), chain);
}

TEST(LineEncoding, StoredLengthAndPadding) {
  struct Case {
    std::size_t length;
    std::size_t stored;
    std::string_view ending;
  };
  for (const Case& c : {Case{1, 4, "=="}, Case{2, 4, "="}, Case{3, 4, ""}, Case{4, 8, "=="},
                        Case{10, 16, "=="}, Case{300, 400, ""}}) {
    const std::string stored = KeyedCipher().EncodeLine(std::string(c.length, 'x'));
    EXPECT_EQ(stored.size(), c.stored) << c.length << " bytes";
    EXPECT_EQ(stored.find('='), c.ending.empty() ? std::string::npos : c.stored - c.ending.size())
        << c.length << " bytes";
  }
}

TEST(LineEncoding, TheSameLineTwiceGivesDifferentStoredLines) {
  KeyedCipher writer;
  const std::string first = writer.EncodeLine("hello there");
  const std::string second = writer.EncodeLine("hello there");
  EXPECT_NE(first, second);
  EXPECT_EQ(KeyedCipher().EncodeLine("hello there"), first);
}

TEST(LineEncoding, LinesDecodeInOrderWhateverTheirBytes) {
  std::vector<std::string> lines = {
      "what is a cat", "", "x", std::string("\0\r\n\xff", 4), std::string(1000, 'q'), "last"};
  KeyedCipher writer;
  std::vector<std::string> stored;
  for (const std::string& line : lines) stored.push_back(writer.EncodeLine(line));
  KeyedCipher reader;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(reader.DecodeLine(stored[i]), lines[i]) << "line " << i;
  }
}

// The register is the last 8 ciphertext bytes, so a reader out of step recovers once 8 of them
// have passed through it again.
TEST(LineEncoding, AReaderThatSkipsALineRecoversAfterEightCiphertextBytes) {
  const std::array<std::string, 5> lines = {"first", "skipped", "abcde", "fghij", "klmno"};
  KeyedCipher writer;
  std::array<std::string, 5> stored;
  for (std::size_t i = 0; i < lines.size(); ++i) stored[i] = writer.EncodeLine(lines[i]);
  KeyedCipher reader;
  EXPECT_EQ(reader.DecodeLine(stored[0]), lines[0]);
  EXPECT_NE(reader.DecodeLine(stored[2]), lines[2]);
  // Five bytes of "abcde" and the first three of "fghij" make eight.
  EXPECT_EQ(reader.DecodeLine(stored[3]).substr(3), lines[3].substr(3));
  EXPECT_EQ(reader.DecodeLine(stored[4]), lines[4]);
}

TEST(LineEncoding, TheGeneralCipherLineFormGoesThroughEncipherBytes) {
  // A plain TDCP_cipher has no algorithm: its line form is the Base64 of the bytes as they stand.
  TDCP_cipher general;
  EXPECT_EQ(general.EncodeLine("abc"), "YWJj");
  EXPECT_EQ(general.DecodeLine("YWJj"), "abc");
}

}  // namespace
}  // namespace olvin
