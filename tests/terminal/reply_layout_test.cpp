#include "terminal/reply_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace olvin {
namespace {

TEST(ReplyLayout, WrapsAtSpacesAndCutsWordsLongerThanARow) {
  struct Case {
    const char* text;
    std::size_t columns;
    std::vector<std::string_view> rows;
  };
  const Case cases[] = {
      {"", 5, {}},
      {"hello", 5, {"hello"}},
      {"hello you", 6, {"hello", "you"}},
      // A word that fills a row leaves the space after it to begin the next.
      {"hello you", 5, {"hello", " you"}},
      {"one two", 4, {"one", "two"}},
      // "cd" would end in the last column, but its space needs a cell too.
      {"ab cd ef", 5, {"ab", "cd ef"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"a  b", 3, {"a", "b"}},
      {"ab", 0, {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.columns), c.rows) << '"' << c.text << "\" in " << c.columns;
  }
}

// Every character has a cell of its own inside the width, in reading order, and the cells follow
// the wrapped rows; the cell after the last character is where the cursor rests.
TEST(ReplyLayout, GivesEachCharacterACellOfItsOwnInTheRows) {
  const std::string texts[] = {"hello you there, how are you today?", "abcdefghij klm", "a  b   c",
                               "x"};
  for (const std::string& text : texts) {
    for (std::size_t columns = 1; columns <= 12; ++columns) {
      const auto cells = LayOutReply(text, columns);
      const auto rows = WrapText(text, columns);
      ASSERT_EQ(cells.size(), text.size() + 1) << text << " in " << columns;
      EXPECT_EQ(cells.front(), (TerminalCell{0, 0}));
      for (std::size_t i = 0; i < text.size(); ++i) {
        const TerminalCell cell = cells[i];
        const TerminalCell next = cells[i + 1];
        EXPECT_LT(cell.column, columns);
        EXPECT_TRUE((next.row == cell.row && next.column == cell.column + 1) ||
                    (next.row == cell.row + 1 && next.column == 0))
            << text << " in " << columns << " at " << i;
        if (text[i] != ' ') {
          ASSERT_LT(cell.row, rows.size());
          EXPECT_EQ(rows[cell.row].substr(cell.column, 1), text.substr(i, 1))
              << text << " in " << columns << " at " << i;
        }
      }
    }
  }
  EXPECT_EQ(LayOutReply("", 4), (std::vector<TerminalCell>{{0, 0}}));
  EXPECT_EQ(LayOutReply("abc", 4).back(), (TerminalCell{0, 3}));
  EXPECT_EQ(LayOutReply("abcd", 4).back(), (TerminalCell{1, 0}));
}

}  // namespace
}  // namespace olvin
