/*
 * Checks the byte string helpers against small tables of input and expected output; the table
 * loops add the input to a failure's message. The cases sit at the edges of each rule: bytes next
 * to the letter ranges, positions at both ends of a text, and counts below zero or above the
 * length.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace olvin {
namespace {

// Bytes such as 0xA0 are negative where char is signed, so keeping them needs an unsigned
// comparison with 32.
TEST(TextTest, TrimRemovesControlCharactersAndBlanksAtBothEnds) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"  hello  ", "hello"},
      {"\t\r\n\x01 a b \x1f\x20", "a b"},
      {std::string("\0x\0", 3), "x"},
      {" \t\x7f ", "\x7f"},  // DEL is above 32 and stays
      {"\xa0word\xa0", "\xa0word\xa0"},
      {" \t \r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << "input [" << c.in << "]";
}

TEST(TextTest, LowerAsciiMapsOnlyAsciiCapitals) {
  EXPECT_EQ(LowerAscii("Hello WORLD @[`{"), "hello world @[`{");
  EXPECT_EQ(LowerAscii("\xc0\xc9\x8a"), "\xc0\xc9\x8a");
}

// Positions count from 1, so 0 is free to mean not found: "is" starts at 6, and its second
// occurrence at 11 is passed over.
TEST(TextTest, PosFindsFirstExactOccurrenceFromOne) {
  const struct {
    std::string pattern, text;
    std::size_t pos;
  } cases[] = {
      {"is", "what is this", 6}, {"x", "abc", 0}, {"", "abc", 0},    {"a", "", 0},
      {"abcd", "abc", 0},        {"A", "abc", 0}, {"abc", "abc", 1}, {"c", "abc", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pos(c.pattern, c.text), c.pos) << "Pos(" << c.pattern << ", " << c.text << ")";
  }
}

TEST(TextTest, RightPartTakesLastCharactersWithinBounds) {
  const struct {
    std::string text;
    std::ptrdiff_t n;
    std::string out;
  } cases[] = {
      {"hello", 2, "lo"},    {"hello", 0, ""},      {"hello", -3, ""},
      {"hello", 5, "hello"}, {"hello", 9, "hello"}, {"", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RightPart(c.text, c.n), c.out) << "RightPart(" << c.text << ", " << c.n << ")";
  }
}

TEST(TextTest, EqualIgnoringCaseFoldsAsciiAndWindows1252Letters) {
  // 0xD7 and 0xF7 lie 32 apart just as the letter pairs around them do, so folding by a fixed
  // offset alone would wrongly join them.
  const struct {
    std::string a, b;
    bool equal;
  } cases[] = {
      {"Apple", "aPPLE", true},
      {"\xc0\xc9\xde", "\xe0\xe9\xfe", true},          // À É Þ / à é þ
      {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff", true},  // Š Œ Ž Ÿ / š œ ž ÿ
      {"\xd7", "\xf7", false},                         // × and ÷ are not a case pair
      {"\xdf", "\xff", false},                         // ß has no capital here
      {"@", "`", false},
      {"[", "{", false},
      {"abc", "abcd", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << "[" << c.a << "] vs [" << c.b << "]";
    EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal) << "[" << c.b << "] vs [" << c.a << "]";
  }
}

}  // namespace
}  // namespace olvin
