#include "engine/trigger_reply.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/text.h"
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
    EXPECT_EQ(FindTriggerRow(*table, c.input), c.expected) << c.name;
    EXPECT_EQ(ScanTriggerRows(*table, c.input), c.expected) << c.name << " (scan)";
  }
}

TEST(FindTriggerRow, StopsAtTheLastRowOfAFullTable) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < ResponseTable::Rows; ++row) rows.push_back({Numbered("t", row) + "."});
  const auto table = MakeTable(rows);
  for (const auto search : {FindTriggerRow, ScanTriggerRows}) {
    EXPECT_EQ(search(*table, "t20000."), (TriggerMatch{20000, true}));
    EXPECT_EQ(search(*table, "none"), (TriggerMatch{20000, false}));
  }
}

// Random tables and inputs, seeded, built to hit what an index can get wrong: triggers that are
// prefixes of each other or the same once lowercased, empty triggers (row 0's, and rows past the
// first one that are never consulted), bytes from 128 up, triggers replaced after they were
// stored, and inputs with control characters around them.
class RandomTables {
 public:
  explicit RandomTables(std::uint32_t seed) : draws_(seed) {}

  // The generator's own numbers, which every standard library gives alike for a seed.
  std::size_t Below(std::size_t n) { return draws_() % n; }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

  // Few letters, so that triggers run into one another; capitals, a blank, and bytes a lowercasing
  // of A to Z must leave alone.
  std::string Word(std::size_t most) {
    static constexpr char Letters[] = {'a', 'b', 'A', 'B', ' ', '\x80', '\xC9', '\xE9', '\xFF'};
    std::string word;
    for (std::size_t length = 1 + Below(most); word.size() < length;) {
      word += Letters[Below(sizeof Letters)];
    }
    return word;
  }

  // An earlier trigger cut short, lengthened, repeated or recapitalised, or a new word.
  std::string Trigger(const std::vector<std::string>& earlier) {
    if (OneIn(6)) return "";
    if (earlier.empty() || OneIn(4)) return Word(4);
    std::string trigger = earlier[Below(earlier.size())];
    switch (Below(4)) {
      case 0:
        return trigger.substr(0, Below(trigger.size() + 1));
      case 1:
        return trigger + Word(3);
      case 2:
        return trigger;
      default:
        for (char& c : trigger) {
          if (OneIn(2)) c = static_cast<char>(c ^ 0x20);
        }
        return trigger;
    }
  }

  std::unique_ptr<ResponseTable> Table(std::vector<std::string>& triggers) {
    auto table = std::make_unique<ResponseTable>();
    const std::size_t rows = Below(40);
    for (std::size_t row = 0; row < rows; ++row) {
      triggers.push_back(Trigger(triggers));
      table->Store(static_cast<int>(row), 0, triggers.back());
      table->Store(static_cast<int>(row), 1, "reply");
    }
    // Stores after the fill: a trigger replaced, a row emptied, a gap filled.
    for (std::size_t change = Below(4); change > 0 && rows > 0; --change) {
      table->Store(static_cast<int>(Below(rows + 2)), 0, Trigger(triggers));
    }
    return table;
  }

  // Mostly an input that begins with a trigger, lowercased or not, then anything; control
  // characters (codes 0 to 32) around it at times.
  std::string Input(const std::vector<std::string>& triggers) {
    std::string input;
    if (!triggers.empty() && !OneIn(4)) {
      input = triggers[Below(triggers.size())];
      if (OneIn(2)) input = LowerAscii(input);
      if (OneIn(2)) input += Word(4);
    } else if (!OneIn(8)) {
      input = Word(6);
    }
    for (std::size_t i = Below(3); i > 0; --i) input.insert(0, 1, static_cast<char>(Below(33)));
    for (std::size_t i = Below(3); i > 0; --i) input += static_cast<char>(Below(33));
    return input;
  }

 private:
  std::mt19937 draws_;
};

TEST(FindTriggerRow, FindsTheRowTheScanFindsOverRandomTables) {
  RandomTables random(20261216);
  int matched = 0;
  int missed = 0;
  for (int tableNumber = 0; tableNumber < 3000; ++tableNumber) {
    std::vector<std::string> triggers;
    const auto table = random.Table(triggers);
    for (int inputNumber = 0; inputNumber < 30; ++inputNumber) {
      const std::string input = random.Input(triggers);
      const TriggerMatch scanned = ScanTriggerRows(*table, input);
      ASSERT_EQ(FindTriggerRow(*table, input), scanned)
          << "table " << tableNumber << ", input " << ::testing::PrintToString(input);
      (scanned.Matched() ? matched : missed) += 1;
    }
  }
  // The draws must reach both outcomes often, or the comparison would prove little.
  EXPECT_GT(matched, 15000);
  EXPECT_GT(missed, 15000);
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
