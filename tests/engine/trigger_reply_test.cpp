#include "engine/trigger_reply.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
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
  TriggerMatch expected;
};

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
  for (int row = 0; row < ResponseTable::Rows; ++row) rows.push_back({Numbered("t", row) + "."});
  const auto table = MakeTable(rows);
  EXPECT_EQ(FindTriggerRow(*table, "t20000."), (TriggerMatch{20000, true}));
  EXPECT_EQ(FindTriggerRow(*table, "none"), (TriggerMatch{20000, false}));
}

TEST(ChooseTriggerReply, CountsADrawOfZeroAsTheFirstReply) {
  const auto table = MakeTable({{"zzz"}, {"hi", "a", "b", "c"}});
  const std::array<std::pair<std::uint32_t, int>, 4> drawToCell = {
      {{0, 1}, {1, 1}, {2, 2}, {3, 3}}};
  for (const auto& [draw, cell] : drawToCell) {
    ScriptedRandom random({{4, draw}});
    EXPECT_EQ(ChooseTriggerReply(*table, 1, random), (ReplyCell{1, cell})) << "draw " << draw;
  }
}

TEST(ChooseTriggerReply, ARowWithoutRepliesGivesItsEmptyFirstCell) {
  const auto table = MakeTable({{"hi"}});
  ScriptedRandom random({{1, 0}});
  const ReplyCell reply = ChooseTriggerReply(*table, 0, random);
  EXPECT_EQ(reply, (ReplyCell{0, 1}));
  EXPECT_EQ(table->Cell(reply.row, reply.cell), "");
}

TEST(ChooseTriggerReply, AFullRowReachesItsLastCell) {
  std::vector<std::string> row = {"hi"};
  for (int cell = 1; cell < ResponseTable::Cells; ++cell) row.push_back(Numbered("r", cell));
  const auto table = MakeTable({row});
  ScriptedRandom random({{26, 25}});
  EXPECT_EQ(table->Cell(0, ChooseTriggerReply(*table, 0, random).cell), "r25");
}

TEST(ChooseTriggerReply, FirstReplyIsTwiceAsLikelyAndTheTriggerNeverComes) {
  const auto table = MakeTable({{"hi", "a", "b", "c"}});
  ProgramRandom random(20261215);
  constexpr int Picks = 40000;
  std::map<std::string, int> counts;
  for (int i = 0; i < Picks; ++i) {
    const ReplyCell reply = ChooseTriggerReply(*table, 0, random);
    ++counts[table->Cell(reply.row, reply.cell)];
  }
  EXPECT_EQ(counts.size(), 3u) << "only the replies a, b and c may come";
  EXPECT_NEAR(counts["a"] / double(Picks), 0.5, 0.02);
  EXPECT_NEAR(counts["b"] / double(Picks), 0.25, 0.02);
  EXPECT_NEAR(counts["c"] / double(Picks), 0.25, 0.02);
}

TEST(ChooseTriggerReply, ARowWithOneReplyAlwaysGivesIt) {
  const auto table = MakeTable({{"hi", "only"}});
  ProgramRandom random(7);
  for (int i = 0; i < 1000; ++i) {
    const ReplyCell reply = ChooseTriggerReply(*table, 0, random);
    ASSERT_EQ(table->Cell(reply.row, reply.cell), "only") << "pick " << i;
  }
}

}  // namespace
}  // namespace olvin
