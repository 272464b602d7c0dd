/*
 * Checks how a DictionaryList turns a text into lines and finds a line by its words. Tables of
 * small texts fix the exact rules for breaks, NUL bytes, letter case and duplicates. Larger
 * generated texts are then compared with simple references, a byte by byte split and a scan from
 * the first line, so that a fast path must give the same answer as the plain one. The generators
 * have fixed seeds, so a failure comes back on the next run. The last test loads one list several
 * times and checks that a refused text changes nothing.
 */
#include "knowledge/dictionary_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plain_lines.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace olvin {
namespace {

using namespace std::string_literals;

// Copies out as many lines as LineCount reports, so comparing the result checks the count and the
// contents together. An empty list gives an empty vector.
std::vector<std::string> LinesOf(const DictionaryList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.LineCount(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

// Makes the line breaks and NUL bytes of a text visible in a failure message; other bytes pass
// through as they are.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\0' ? "\\0" : std::string(1, c);
  }
  return out;
}

// A list that was never loaded can already be searched, and asking for the line after the last
// gives an empty text instead of an error.
TEST(DictionaryListTest, HoldsMemo3UntilLoaded) {
  const DictionaryList list;
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"Memo3"});
  EXPECT_EQ(list.FindLine("memo3"), 0);
  EXPECT_EQ(list.FindLine("MEMO3"), 0);
  EXPECT_EQ(list.Line(1), "");
}

// CR LF, a lone LF and a lone CR each count as one break, but LF CR counts as two: "a\n\rb" has an
// empty line in the middle. A break ends a line and does not start another, so "a\nb\n" has two
// lines, and "\n" has one, which is empty. The text stops at the first NUL, and blanks around a
// line are kept.
TEST(DictionaryListTest, TextToLines) {
  // The s suffix on the texts with a NUL is needed: without it the string would be built only up
  // to that NUL, and the bytes after it would not reach the list.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\n", {"a", ""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n\r\n", {"", "", ""}},
      {"", {}},
      {"a\0b\nc"s, {"a"}},
      {"a\nb\0c\nd"s, {"a", "b"}},
      {"\0abc"s, {}},
      {" ~~~ \n\t~~~\n", {" ~~~ ", "\t~~~"}},
      {"\xe9t\xe9\n\x80\xff", {"\xe9t\xe9", "\x80\xff"}},
  };
  for (const auto& c : cases) {
    DictionaryList list;
    list.LoadFromText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines) << "text \"" << Printable(c.text) << "\"";
    EXPECT_EQ(list.Line(c.lines.size()), "") << "text \"" << Printable(c.text) << "\"";
  }
}

// Breaks at every offset of the 64-byte blocks the splitter reads, CR LF pairs across them, and
// texts long enough to be split on several cores: the lines are those of a split byte by byte.
TEST(DictionaryListTest, LinesAgreeWithASplitByteByByte) {
  std::mt19937 generator(7);
  for (const std::size_t size : {1, 63, 64, 65, 127, 128, 129, 1000, 3 << 20}) {
    std::string text;
    // Half of the four characters are breaks, so lines are short, and CR LF pairs, lone CRs and
    // lone LFs fall at many different offsets.
    for (std::size_t i = 0; i < size; ++i) text += "ab\r\n"[generator() % 4];
    DictionaryList list;
    list.LoadFromText(text);
    ASSERT_EQ(LinesOf(list), PlainLines(text)) << "text of " << size << " bytes";
  }
}

// Case is ignored, the first match wins, and an empty line is told from the line after it.
TEST(DictionaryListTest, FindLineIgnoresCaseAndTakesTheFirstMatch) {
  const std::string longLine(1500, 'x');
  const std::string words =
      "Apple\n"             // 0
      "a fruit\n"           // 1
      "~~~\n"               // 2
      "apple\n"             // 3
      "\xc9\x43OLE\n"       // 4 ÉCOLE
      "\n"                  // 5
      "~~~ \n"              // 6
      "apply\n"             // 7
      "\x8a\x8c\x8e\x9f\n"  // 8 Š Œ Ž Ÿ
      + longLine + "A\n"    // 9
      + longLine + "Ab\n"   // 10
      + longLine +
      "B\n"  // 11
      "~~~\n";
  const struct {
    std::string text, query;
    std::ptrdiff_t line;
  } cases[] = {
      {words, "apple", 0},
      {words, "APPLE", 0},
      {words, "APPLY", 7},
      {words, "A FRUIT", 1},
      {words, "\xe9\x63ole", 4},
      {words, "\x9a\x9c\x9e\xff", 8},
      {words, "", 5},
      {words, "~~~", 2},
      {words, "~~~ ", 6},
      {words, " ~~~", -1},
      {words, "pear", -1},
      {words, "appl", -1},
      {words, "apples", -1},
      {words, longLine + "a", 9},
      {words, longLine + "b", 11},
      {words, longLine + "aB", 10},
      {words, longLine + "c", -1},
      {words, longLine, -1},
      {"\n\nab\n", "", 0},
      {"\n\nab\n", "AB", 2},
      {"a\n\n\nb", "", 1},
      {"a\n\n\nb", "B", 3},
      {"a\n\n\nb", "A", 0},
      {"abc", "", -1},
  };
  for (const auto& c : cases) {
    DictionaryList list;
    list.LoadFromText(c.text);
    EXPECT_EQ(list.FindLine(c.query), c.line) << "text \"" << Printable(c.text.substr(0, 20))
                                              << "\" query \"" << c.query.substr(0, 20) << "\"";
  }
}

// The index must give what a plain scan from the first line gives, for lines of every length,
// with letters of both cases, Windows-1252 letters, and the bytes on either side of A-Z.
TEST(DictionaryListTest, FindLineAgreesWithAScanFromTheTop) {
  std::mt19937 generator(20240601);
  // The first set has a letter outside ASCII in both cases. In the second, @ and [ lie 32 below `
  // and {, the same distance as between A and a, so a case fold reaching one byte too far would
  // make them equal.
  for (const std::string letters : {"aAbB\xe0\xc0", "aAzZ@[`{"}) {
    auto randomLine = [&] {
      // A quarter of the lines have 1020 to 1027 bytes; the rest are split evenly between 0 to 3
      // bytes, where duplicates and empty lines are common, and 5 to 20 bytes.
      const std::size_t length = generator() % 4 == 0   ? 1020 + generator() % 8
                                 : generator() % 2 == 0 ? generator() % 4
                                                        : 5 + generator() % 16;
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += letters[generator() % letters.size()];
      return line;
    };
    std::vector<std::string> lines;
    std::string text;
    for (int i = 0; i < 400; ++i) {
      lines.push_back(randomLine());
      text += lines.back() + "\n";
    }
    DictionaryList list;
    list.LoadFromText(text);
    for (int q = 0; q < 400; ++q) {
      // Odd rounds ask for a line that is in the list, though an equal one may stand before it.
      // Even rounds ask for a fresh line, which may be missing.
      const std::string query = q % 2 ? lines[generator() % lines.size()] : randomLine();
      std::ptrdiff_t expected = -1;
      for (std::size_t i = 0; i < lines.size() && expected < 0; ++i) {
        if (EqualIgnoringCase(lines[i], query)) expected = static_cast<std::ptrdiff_t>(i);
      }
      ASSERT_EQ(list.FindLine(query), expected) << "query of length " << query.size();
    }
  }
}

// A text long enough to be indexed from several cores at once, where every line comes back in
// other letter cases throughout: each must still find its first line.
TEST(DictionaryListTest, AnIndexBuiltInPiecesKeepsTheFirstOfEqualLines) {
  constexpr int Distinct = 1000;
  std::string text;
  for (int i = 0; i < 300 * Distinct; ++i) {
    std::string line = "entry " + std::to_string(i % Distinct);
    if (i / Distinct % 2 == 1) line[0] = 'E';
    if (i / Distinct % 3 == 2) line = "ENTRY " + line.substr(6);
    text += line + "\r\n";
  }
  DictionaryList list;
  list.LoadFromText(text);
  ASSERT_EQ(list.LineCount(), 300u * Distinct);
  for (int i = 0; i < Distinct; ++i) {
    ASSERT_EQ(list.FindLine("Entry " + std::to_string(i)), i);
  }
  EXPECT_EQ(list.FindLine("entry 1000"), -1);
}

TEST(DictionaryListTest, TextPastCapacityIsRefusedAndTheListKept) {
  DictionaryList list;
  // The two lines with their breaks are exactly 10 bytes, so a text that just fills the capacity
  // is accepted. The X below makes it 11.
  list.LoadFromText("0123\n5678\n", 10);
  EXPECT_THROW(
      {
        try {
          list.LoadFromText("0123\n5678\nX", 10);
        } catch (const EInvalidOperation& error) {
          EXPECT_STREQ(error.what(), "Text exceeds memo capacity");
          // The inner handler only checks the message; without this rethrow EXPECT_THROW would see
          // no exception and fail.
          throw;
        }
      },
      EInvalidOperation);
  // Both the lines and the search must still answer from the earlier text after the refusal.
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"0123", "5678"}));
  EXPECT_EQ(list.FindLine("5678"), 1);
  // The whole string is longer than 10 bytes, but only the part before the NUL counts towards the
  // capacity and TextBytes.
  list.LoadFromText("0123\n5678\n\0 what follows a NUL is not the list's"s, 10);
  EXPECT_EQ(list.LineCount(), 2u);
  EXPECT_EQ(list.TextBytes(), 10u);
}

}  // namespace
}  // namespace olvin
