/*
 * Checks the two steps of answering from the response table. FindTriggerRow walks the rows in
 * order and reports the first whose trigger begins the input; ChooseTriggerReply then draws one of
 * the replies in a given row. The first step is tested on its own with no random source, the
 * second with scripted draws whose bounds reveal how many replies were counted.
 */
#include "engine/trigger_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "scripted_random.h"

namespace olvin {
namespace {

using testing::Draw;
using testing::MakeTable;
using testing::Numbered;
using testing::ScriptedRandom;

struct TriggerCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  std::string input;
  // The row is checked without a match too: it is then the last row in use, so three rows and no
  // match give row 2.
  TriggerMatch expected;
};

// Only the trigger is lowercased, never the input, so "HI" in the table becomes "hi" and cannot
// match a typed "HI". Table order decides between several matches: "hel" in row 3 hides the longer
// "hello" in row 7.
TEST(FindTriggerRow, MatchesOnlyATriggerThatBeginsTheTrimmedInput) {
  const std::vector<TriggerCase> cases = {
      {"prefix without word boundary", {{"hi", "x"}}, "hippo", {0, true}},
      {"trigger further inside", {{"hi", "x"}}, "oh hi", {0, false}},
      {"input keeps its capitals", {{"hello", "x"}}, "Hello", {0, false}},
      {"trigger is lowercased", {{"Hello", "x"}}, "hello there", {0, true}},
      {"capitals on both sides", {{"HI", "x"}}, "HI there", {0, false}},
      {"blanks around the input", {{"hello", "x"}}, " \thello \r\n", {0, true}},
      {"trigger longer than the input", {{"hello", "x"}}, "hell", {0, false}},
      {"first matching row wins",
       {{"zzz"}, {"a"}, {"b"}, {"hel"}, {"c"}, {"d"}, {"e"}, {"hello"}},
       "hello",
       {3, true}},
      {"rows after an empty trigger are never examined",
       {{"zzz", "x"}, {"", "x"}, {"hello", "x"}},
       "hello",
       {0, false}},
      {"empty row-0 trigger is examined, the next row matches",
       {{"", "x"}, {"hello", "y"}},
       "hello",
       {1, true}},
      {"empty row-0 trigger never matches", {{"", "x"}}, "hello", {0, false}},
      {"empty input", {{"hello", "x"}}, "", {0, false}},
      {"blanks only", {{"hello", "x"}}, "   ", {0, false}},
      {"no match gives the last row in use", {{"a"}, {"b"}, {"c"}}, "zebra", {2, false}},
      // Lowercasing touches only A to Z: a Windows-1252 capital stays as it is.
      {"non-ASCII capital kept in the trigger", {{"\xC9t\xE9", "x"}}, "\xE9t\xE9", {0, false}},
      {"non-ASCII capital matched as typed", {{"\xC9T\xC9", "x"}}, "\xC9t\xC9 ici", {0, true}},
  };
  for (const TriggerCase& c : cases) {
    const auto table = MakeTable(c.rows);
    const TriggerMatch match = FindTriggerRow(*table, c.input);
    EXPECT_EQ(match.row, c.expected.row) << c.name;
    EXPECT_EQ(match.Matched(), c.expected.matched) << c.name;
  }
}

TEST(FindTriggerRow, StopsAtTheLastRowOfAFullTable) {
  std::vector<std::vector<std::string>> rows;
  // The period ends each number. Without it the trigger "t2" in row 2 would begin "t20000" and win
  // long before the last row is reached.
  for (int row = 0; row < ResponseTable::Rows; ++row) rows.push_back({Numbered("t", row) + "."});
  const auto table = MakeTable(rows);
  EXPECT_EQ(FindTriggerRow(*table, "t20000."), (TriggerMatch{20000, true}));
  EXPECT_EQ(FindTriggerRow(*table, "none"), (TriggerMatch{20000, false}));
}

TEST(ChooseTriggerReply, MapsEachDrawToACell) {
  // The draw is below the number of replies plus one, and a draw of 0 counts as reply 1: with
  // every draw listed, reply 1 comes for two of them and every other reply for one, and the
  // trigger (cell 0) for none.
  std::vector<std::string> full = {"hi"};
  for (int cell = 1; cell < ResponseTable::Cells; ++cell) full.push_back(Numbered("r", cell));
  const std::vector<std::string> three = {"hi", "a", "b", "c"};
  const struct {
    const char* name;
    std::vector<std::string> row;
    // Replies are counted from cell 1 up to the first empty cell, and the bound is that count plus
    // one. With "a", an empty cell and "c" the count is 1 and the bound 2, so "c" can never come.
    // A row without replies still takes one draw, with bound 1.
    std::uint32_t bound;
    std::uint32_t draw;
    int cell;
  } cases[] = {
      {"three replies, draw 0", three, 4, 0, 1},
      {"three replies, draw 1", three, 4, 1, 1},
      {"three replies, draw 2", three, 4, 2, 2},
      {"three replies, draw 3", three, 4, 3, 3},
      {"one reply, draw 0", {"hi", "only"}, 2, 0, 1},
      {"one reply, draw 1", {"hi", "only"}, 2, 1, 1},
      {"no replies: the empty cell 1", {"hi"}, 1, 0, 1},
      {"reply after a gap is not counted", {"hi", "a", "", "c"}, 2, 1, 1},
      {"full row, draw 0", full, 26, 0, 1},
      {"full row reaches its last cell", full, 26, 25, 25},
  };
  for (const auto& c : cases) {
    // The row stands at index 1, behind a row that is not asked about.
    const auto table = MakeTable({{"zzz", "other"}, c.row});
    ScriptedRandom random({{c.bound, c.draw}});
    // The row passed in comes back unchanged beside the chosen cell, so a mix-up with row 0 would
    // show here.
    EXPECT_EQ(ChooseTriggerReply(*table, 1, random), (ReplyCell{1, c.cell})) << c.name;
  }
}

}  // namespace
}  // namespace olvin
