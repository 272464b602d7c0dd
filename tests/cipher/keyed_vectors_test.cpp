// Known answers under the default build settings, made by make_vectors.py beside this file with
// an independent Blowfish: key = SHA-1(passphrase), start vector = E(start vector base).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "build_settings.h"
#include "cipher/byte_stream.h"
#include "cipher/keyed_cipher.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using namespace std::string_view_literals;
using test::BytesOf;
using test::FromHex;
using test::ToHex;

// Both sides are upper-case hex, since ToHex results are compared with them as text.
struct HexCase {
  const char* plain;
  const char* cipher;
};

// Plain text, cipher text.
constexpr std::array<HexCase, 4> kCbc = {{
    {"4F6C76696E", "12CE53670D"},
    {"646963742E747874", "7E505FE4358D5B8C"},
    {"54686520717569636B2062726F776E20666F78206A756D7073206F7665",
     "C8A8E65E74D9435C45F7286C2CE1A10888E486B6E43D61EC2619447B3E"},
    {"54686520717569636B2062726F776E20666F78206A756D7073206F76657220746865206C617A7920646F67",
     "C8A8E65E74D9435C45F7286C2CE1A10888E486B6E43D61EC23B1B5B3D17CBB4E659B0DD973F856D487B493"},
}};

// The first byte is XORed with the first byte of the enciphered start vector, 5D: 61 ^ 5D = 3C.
constexpr std::array<HexCase, 2> kCfb8 = {{
    {"61", "3C"},
    {"54686520717569636B2062726F776E20666F78206A756D7073206F76657220746865206C617A7920646F67",
     "092398999644497135C1F052F2E881967AE17CB9C354AD70C4AFDA9BBDAC40591B4D75B5097E814192B8DE"},
}};

// This and the next two vectors begin with the same 09CA402E12632940, because all three modes XOR
// the first block with the enciphered start vector. They differ from the second block on, where
// each mode forms its next input in its own way.
constexpr HexCase kCfbBlock = {"54686520717569636B2062726F776E20666F78206A756D7073206F7665722074",
                               "09CA402E126329400D49FCA0E83A8233FA6AA9C2E0A1B007B5FC39F3421E63F3"};
constexpr HexCase kOfb = {
    "54686520717569636B2062726F776E20666F78206A756D7073206F76657220746865206C617A7920646F67",
    "09CA402E12632940AE1D858BEF7637B21D2C85EE6FF4DA914476F7F7CA2DF613B3F5212CF88928A6869745"};
constexpr HexCase kCtr = {
    "54686520717569636B2062726F776E20666F78206A756D7073206F76657220746865206C617A7920646F67",
    "09CA402E12632940650335E0ED5EE0FE68006D16128B36F7314DDD7299012A3CEF4D1DBD25672490C852FB"};

// Views, not character pointers, because one line contains a zero byte and would otherwise be cut
// there.
struct LineCase {
  std::string_view plain;
  std::string_view stored;
};

// One cipher for all the lines, in order.
constexpr std::array<LineCase, 5> kLines = {{
    {"hello"sv, "NaY9N+0="},
    {""sv, ""},
    {"what is a cat"sv, "RWkNvRObAkOdwOt/8g=="},
    {"Olvin"sv, "qAKITIk="},
    {"\000\377\015\012"sv, "IF/a5w=="},
}};

// GoogleTest runs SetUp before each test of the fixture, and a skip there keeps the test body from
// running. Another passphrase or start vector base would change the expected values, so a changed
// build setting leads to skipped tests, not to failures.
class KeyedVectors : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DataPassphrase != "Olvin, the dictionary with a personality" ||
        StartVectorBase !=
            std::array<std::uint8_t, 8>{0x4F, 0x6C, 0x76, 0x69, 0x6E, 0x31, 0x30, 0x38}) {
      GTEST_SKIP() << "the vectors hold for the default build settings only";
    }
  }
};

using Routine = void (TDCP_blockcipher::*)(const std::uint8_t*, std::uint8_t*, std::uint32_t);

// Enciphers with a fresh cipher, then deciphers the expected cipher text with another.
void ExpectKnownAnswer(const HexCase& c, Routine encipher, Routine decipher, const char* mode) {
  SCOPED_TRACE(std::string(mode) + " of " + c.plain);
  std::string data = FromHex(c.plain);
  // The expected values count from the start vector. A cipher already used for another case would
  // have moved its chain, so each direction gets a new one.
  KeyedCipher writer;
  (writer.*encipher)(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
  EXPECT_EQ(ToHex(data), c.cipher);
  data = FromHex(c.cipher);
  KeyedCipher reader;
  (reader.*decipher)(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
  EXPECT_EQ(ToHex(data), c.plain);
}

// The other vectors build on this value, so when several tests fail together, look here first.
TEST_F(KeyedVectors, StartVectorIsTheBaseEncipheredUnderTheDerivedKey) {
  EXPECT_EQ(ToHex(KeyedCipher().StartVector()), "277752917FD5EFF2");
}

// The rows have 5, 8, 29 and 43 bytes: a tail alone, one whole block, three blocks with a tail of
// 5, and five blocks with a tail of 3. A tail is XORed with the enciphered chain, so cipher text
// is as long as plain text.
TEST_F(KeyedVectors, CbcWithTail) {
  for (const HexCase& c : kCbc) {
    ExpectKnownAnswer(c, &TDCP_blockcipher::EncipherCbc, &TDCP_blockcipher::DecipherCbc, "CBC");
  }
}

TEST_F(KeyedVectors, Cfb8) {
  for (const HexCase& c : kCfb8) {
    ExpectKnownAnswer(c, &TDCP_blockcipher::EncipherCfb8, &TDCP_blockcipher::DecipherCfb8, "CFB-8");
  }
}

TEST_F(KeyedVectors, TheOtherModes) {
  ExpectKnownAnswer(kCfbBlock, &TDCP_blockcipher::EncipherCfbBlock,
                    &TDCP_blockcipher::DecipherCfbBlock, "CFB-64");
  ExpectKnownAnswer(kOfb, &TDCP_blockcipher::EncipherOfb, &TDCP_blockcipher::DecipherOfb, "OFB");
  ExpectKnownAnswer(kCtr, &TDCP_blockcipher::EncipherCtr, &TDCP_blockcipher::DecipherCtr, "CTR");
}

// Writer and reader each carry their own register from line to line; a single cipher doing both
// would advance it twice for each line. A line inserted into kLines changes the stored text of
// those after it.
TEST_F(KeyedVectors, LinesThroughOneCipher) {
  KeyedCipher writer;
  KeyedCipher reader;
  for (const LineCase& c : kLines) {
    EXPECT_EQ(writer.EncodeLine(c.plain), c.stored) << "line \"" << c.plain << '"';
    EXPECT_EQ(reader.DecodeLine(c.stored), c.plain) << "stored \"" << c.stored << '"';
  }
}

TEST_F(KeyedVectors, StreamEncodingIsCbcWithTail) {
  for (const HexCase& c : kCbc) {
    SCOPED_TRACE(c.plain);
    const std::string plain = FromHex(c.plain);
    const std::string cipher = FromHex(c.cipher);
    MemorySource source(plain);
    MemorySink enciphered;
    // The temporary cipher starts each stream at the start vector. The result is the number of
    // bytes handled, and the sink must hold exactly the cipher text, with no header or padding
    // added.
    EXPECT_EQ(KeyedCipher().EncipherStream(source, enciphered, plain.size()), plain.size());
    EXPECT_EQ(ToHex(enciphered.Bytes()), c.cipher);
    MemorySource stored(cipher);
    MemorySink deciphered;
    EXPECT_EQ(KeyedCipher().DecipherStream(stored, deciphered, cipher.size()), cipher.size());
    EXPECT_EQ(ToHex(deciphered.Bytes()), c.plain);
  }
}

}  // namespace
}  // namespace olvin
