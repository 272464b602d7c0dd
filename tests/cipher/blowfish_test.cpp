/*
 * Holds TDCP_blowfish to published Blowfish answers: single blocks in both directions, a chained
 * message, and keys longer than the usual 8 bytes. Each test turns hex into bytes, keys a cipher,
 * transforms a buffer and compares the result, mostly as hex again. SetKey has to come before any
 * transform, and its size is in bits, not bytes.
 */
#include "cipher/blowfish.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using test::BytesOf;
using test::FromHex;
using test::ToHex;

// Three 8-byte values in hex. The digits are upper case because the results of ToHex are compared
// with them as text, where a lower-case digit would fail although the bytes agree.
struct BlockVector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// The published variable-key ECB vectors for Blowfish (Eric Young's set): key, plain, cipher.
constexpr std::array<BlockVector, 34> kVariableKeyVectors = {{
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
}};

TEST(Blowfish, EnciphersAndDeciphersThePublishedVectors) {
  for (const BlockVector& vector : kVariableKeyVectors) {
    SCOPED_TRACE(std::string("key ") + vector.key + ", plain " + vector.plain);
    TDCP_blowfish cipher;
    const std::string key = FromHex(vector.key);
    // 64 bits are the 8 bytes of the key. No start vector is given, since single blocks are
    // transformed without a chain.
    cipher.SetKey(BytesOf(key), 64, nullptr);
    std::string block = FromHex(vector.plain);
    // Input and output are the same buffer here, while the decipher below writes to a separate
    // one, so both uses are covered.
    cipher.EncipherBlock(BytesOf(block), BytesOf(block));
    EXPECT_EQ(ToHex(block), vector.cipher);
    std::string plain(8, '\0');
    // Deciphering starts from the published cipher text, not from the block just produced, so a
    // fault in one direction cannot be hidden by the same fault in the other.
    const std::string expected = FromHex(vector.cipher);
    cipher.DecipherBlock(BytesOf(expected), BytesOf(plain));
    EXPECT_EQ(ToHex(plain), vector.plain);
  }
}

// The chaining vector of the same set: a 128-bit key and a given start vector. Its whole blocks
// are plain CBC; the published text zero-pads the tail, which this cipher does not.
TEST(Blowfish, CbcFromAGivenStartVectorMatchesThePublishedChainingVector) {
  TDCP_blowfish cipher;
  const std::string key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
  const std::string startVector = FromHex("FEDCBA9876543210");
  cipher.SetKey(BytesOf(key), 128, BytesOf(startVector));
  std::string data = FromHex("37363534333231204E6F77206973207468652074696D6520666F722000");
  const std::string plain = data;
  // The text has 29 bytes; 24 of them are the three whole blocks. The last five are not passed in
  // and must stay as they are, which the comparison of the whole string at the end also checks.
  cipher.EncipherCbc(BytesOf(data), BytesOf(data), 24);
  EXPECT_EQ(ToHex(data.substr(0, 24)), "6B77B4D63006DEE605B156E27403979358DEB9E7154616D9");
  // Enciphering has moved the chain on to the last cipher block. Without going back to the start
  // vector, the first deciphered block would be XORed with the wrong value.
  cipher.RestartChain();
  cipher.DecipherCbc(BytesOf(data), BytesOf(data), 24);
  EXPECT_EQ(data, plain);
}

TEST(Blowfish, LongerKeysUseEveryByte) {
  const std::string key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
  TDCP_blowfish longKey;
  TDCP_blowfish shortKey;
  longKey.SetKey(BytesOf(key), 192, nullptr);
  // Both ciphers read the same key buffer, but this one takes 184 bits, 23 bytes, and so leaves
  // out the final 77. If the key schedule ignored late key bytes, both results would be equal and
  // one of the expectations below would fail.
  shortKey.SetKey(BytesOf(key), 184, nullptr);
  std::string first = FromHex("FEDCBA9876543210");
  std::string second = first;
  longKey.EncipherBlock(BytesOf(first), BytesOf(first));
  shortKey.EncipherBlock(BytesOf(second), BytesOf(second));
  // The published set-key vectors for the same key cut to 24 and 23 bytes.
  EXPECT_EQ(ToHex(first), "05044B62FA52D080");
  EXPECT_EQ(ToHex(second), "80C7D7D45A5479AD");
}

// The self-test runs on a temporary that was never keyed, so it cannot depend on a key set by the
// caller.
TEST(Blowfish, SelfTestPasses) {
  EXPECT_TRUE(TDCP_blowfish().RunSelfTest());
}

}  // namespace
}  // namespace olvin
