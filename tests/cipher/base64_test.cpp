/*
 * Checks the Base64 encoder and decoder against published vectors, a round trip of the 256 byte
 * values, and a table of malformed texts. That table drives two tests: one decodes each text into
 * a new string, the other appends the results to one growing string.
 */
#include "cipher/base64.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using namespace std::string_view_literals;
using test::ToHex;

struct TextCase {
  std::string_view bytes;
  std::string_view text;
};

// RFC 4648, section 10.
constexpr std::array<TextCase, 7> kRfcVectors = {{
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
}};

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  for (const TextCase& c : kRfcVectors) {
    EXPECT_EQ(EncodeBase64(c.bytes), c.text) << "bytes \"" << c.bytes << '"';
    EXPECT_EQ(DecodeBase64(c.text), c.bytes) << "text \"" << c.text << '"';
  }
}

TEST(Base64, EveryByteValueRoundTripsThroughTheWholeAlphabet) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  // The three lengths leave 2, 0 and 1 bytes over, so the last group takes each form. The size
  // formula rounds up to whole groups: 254 and 255 bytes give 340 characters, 256 give 344.
  for (std::size_t length : {254, 255, 256}) {
    const std::string_view piece = std::string_view(bytes).substr(0, length);
    const std::string text = EncodeBase64(piece);
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4) << length << " bytes";
    EXPECT_EQ(DecodeBase64(text), piece) << length << " bytes";
  }
}

// The expected bytes follow from values carried between groups. In "QUJDR***" the second group is
// 17 and then the first group's 20, 9 and 3, which pack to 69, 66, 67, or "EBC".
struct MalformedCase {
  std::string_view name;
  std::string_view text;
  // Zero bytes in a row need the sv suffix, as a view made from a plain literal ends at the first
  // zero.
  std::string_view bytes;
};

// "Q" is 16, "U" 20, "J" 9, "D" 3, "R" 17; "*" and "\n" are outside the alphabet.
constexpr std::array<MalformedCase, 17> kMalformed = {{
    {"empty", "", ""},
    {"one character", "Q", ""},
    {"three characters", "QUJ", ""},
    {"six characters: only the first group counts", "QUJDRA", "ABC"},
    {"whole group", "QUJD", "ABC"},
    {"padded last group", "QUJDRA==", "ABCD"},
    {"decoding goes on after a padded group", "QQ==QUJD", "AABC"},
    {"break after the last group is ignored", "QUJD\n", "ABC"},
    {"invalid first character keeps the previous group's", "QUJD*UJD", "ABCABC"},
    {"invalid characters keep their positions' values", "QUJDR***", "ABCEBC"},
    {"invalid character keeps a pad mark", "QQ==QU**", "AA"},
    {"invalid in the first group gives 0", "*UJD", "\001BC"},
    {"whole first group invalid", "****", "\000\000\000"sv},
    {"= first counts as 255", "=UJD", "\375BC"},
    {"= second counts as 255", "Q=JD", "O\362C"},
    {"= second and fourth", "Q=J=", "O\362"},
    {"= third ends the group after one byte", "QQ=D", "A"},
}};

TEST(Base64, DecodesMalformedTextByItsOwnRules) {
  for (const MalformedCase& c : kMalformed) {
    // Hex keeps unprintable bytes readable in a failure message.
    EXPECT_EQ(ToHex(DecodeBase64(c.text)), ToHex(c.bytes)) << c.name;
  }
}

// Appending decodes each text on its own, after the bytes already there: a group left incomplete
// by one text lends nothing to the next.
TEST(Base64, AppendingDecodesAfterTheBytesThere) {
  std::string bytes = "kept";
  std::string expected = bytes;
  for (const MalformedCase& c : kMalformed) {
    AppendDecodedBase64(c.text, bytes);
    expected += c.bytes;
    // Stops at the first mismatch, because the string carries a wrong byte into each later
    // comparison.
    ASSERT_EQ(ToHex(bytes), ToHex(expected)) << c.name;
  }
}

}  // namespace
}  // namespace olvin
