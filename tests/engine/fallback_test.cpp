/*
 * Tests the last stage of a turn, which answers when neither a trigger nor the dictionary did.
 * AnswerFallback trims the input and writes it back to the box, then prints a random dictionary
 * entry if the text is a fact command, or types a default reply from row 0 of the response table.
 * Scripted draws fix which line or cell is chosen, so each expected output can be worked out from
 * the tables here. One test uses the program's own random numbers to check how evenly the cells
 * are chosen.
 */
#include "engine/fallback.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/typewriter.h"
#include "fixtures.h"
#include "recording_window.h"
#include "scripted_random.h"

namespace olvin {
namespace {

using testing::Draw;
using testing::MakeDictionary;
using testing::MakeTable;
using testing::RecordingWindow;
using testing::ScriptedRandom;

// Three entries A, B and C.
constexpr std::string_view ThreeEntries =
    "A\n"      // 0
    "a def\n"  // 1
    "~~~\n"    // 2
    "B\n"      // 3
    "b def\n"  // 4
    "~~~\n"    // 5
    "C\n"      // 6
    "c def\n"  // 7
    "~~~\n";   // 8

const std::vector<std::string> B = {"B", "b def"};
const std::vector<std::string> EntryC = {"C", "c def"};
// A line past the end of the list reads as empty but is still printed, so running out of entries
// gives one empty line, not an empty pane.
const std::vector<std::string> OneEmptyLine = {""};

TEST(PrintRandomEntry, PrintsTheEntryAfterTheNextEndLine) {
  struct Case {
    const char* name;
    std::string_view text;
    std::uint32_t lines;
    std::uint32_t chosen;
    std::vector<std::string> printed;
  };
  const std::vector<Case> cases = {
      {"headword of A", ThreeEntries, 9, 0, B},
      {"inside A", ThreeEntries, 9, 1, B},
      {"A's end", ThreeEntries, 9, 2, EntryC},
      {"headword of B", ThreeEntries, 9, 3, EntryC},
      {"inside B", ThreeEntries, 9, 4, EntryC},
      {"B's end: after C's end nothing is left", ThreeEntries, 9, 5, OneEmptyLine},
      {"headword of C", ThreeEntries, 9, 6, OneEmptyLine},
      {"inside C", ThreeEntries, 9, 7, OneEmptyLine},
      {"the last end line", ThreeEntries, 9, 8, OneEmptyLine},
      {"empty dictionary", "", 0, 0, OneEmptyLine},
      {"last entry has no end line, chosen inside it", "A\n~~~\nB\nb def\n", 4, 2, OneEmptyLine},
      {"last entry has no end line, printed to the list's end",
       "A\n~~~\nB\nb def\n",
       4,
       0,
       {"B", "b def"}},
      {"headword directly followed by its end line", "A\n~~~\nB\n~~~\n", 4, 0, {"B"}},
      {"lines near the end line are not ends, skipping",
       "A\n~~~ \n ~~~\n~~~\nB\nb def\n~~~\n",
       7,
       1,
       {"B", "b def"}},
      {"lines near the end line are not ends, printing",
       "A\n~~~\nB\n~~~ \n ~~~\nb def\n~~~\nC\n~~~\n",
       9,
       0,
       {"B", "~~~ ", " ~~~", "b def"}},
  };
  for (const Case& c : cases) {
    const auto dictionary = MakeDictionary(c.text);
    RecordingWindow window;
    // The limit of the draw is the number of lines in the dictionary, end lines included, and 0
    // for an empty one.
    ScriptedRandom random({{c.lines, c.chosen}});
    PrintRandomEntry(window, *dictionary, random);
    EXPECT_EQ(window.output, c.printed) << c.name;
  }
}

// Row 0 of single characters, so a default reply costs three draws: the cell, the typo position
// and one pause.
std::unique_ptr<ResponseTable> DefaultTable() {
  // The sixth cell, "5", has index 5 and lies outside a draw below five, so it must not turn up as
  // a default reply.
  return MakeTable({{"T", "1", "2", "3", "4", "5"}});
}

std::vector<Draw> DefaultReplyDraws(std::uint32_t cell) {
  return {{5, cell}, {1, 0}, {MaxRandomPauseSteps, 0}};
}

TEST(ChooseDefaultReply, DrawsAmongTheFirstFiveCellsOfRowZero) {
  const auto table = DefaultTable();
  // The row's first cell is a possible reply like the others, so cell 0 types "T".
  const std::vector<std::string> replies = {"T", "1", "2", "3", "4"};
  for (std::uint32_t cell = 0; cell < replies.size(); ++cell) {
    RecordingWindow window;
    ScriptedRandom random(DefaultReplyDraws(cell));
    const TurnAnswer answer = AnswerFallback(window, *MakeDictionary(ThreeEntries), *table, random);
    EXPECT_EQ(answer.kind, AnswerKind::DefaultReply) << "cell " << cell;
    EXPECT_EQ(window.output, std::vector<std::string>{replies[cell]}) << "cell " << cell;
  }
}

TEST(ChooseDefaultReply, EachOfTheFiveCellsComesAboutOneTimeInFive) {
  ProgramRandom random(4242);
  constexpr int Picks = 50000;
  std::map<int, int> counts;
  for (int i = 0; i < Picks; ++i) {
    const ReplyCell reply = ChooseDefaultReply(random);
    ASSERT_EQ(reply.row, 0);
    ++counts[reply.cell];
  }
  // The map holds only cells that were drawn, so a size of five shows that none was left out.
  ASSERT_EQ(counts.size(), 5u);
  for (const auto& [cell, count] : counts) {
    EXPECT_LT(cell, 5);
    // Of 50000 picks each cell should get about 10000, and 9000 to 11000 pass. The standard
    // deviation is about 89, so chance alone will hardly leave that band.
    EXPECT_NEAR(count / double(Picks), 0.2, 0.02) << "cell " << cell;
  }
}

TEST(AnswerFallback, AnEmptyDefaultCellLeavesThePaneEmpty) {
  const auto table = MakeTable({{"T", "1"}});
  RecordingWindow window;
  // Row 0 has two cells and the draw names index 3. The answer still reports that cell, but
  // nothing is typed, so the script holds no draws for a typo or a pause.
  ScriptedRandom random({{5, 3}});
  const TurnAnswer answer = AnswerFallback(window, *MakeDictionary(ThreeEntries), *table, random);
  EXPECT_EQ(answer.kind, AnswerKind::DefaultReply);
  EXPECT_EQ(answer.reply, (ReplyCell{0, 3}));
  EXPECT_TRUE(window.output.empty());
  EXPECT_TRUE(window.typed.empty());
}

struct FallbackCase {
  std::string input;
  AnswerKind kind;
  std::string trimmed;
};

TEST(AnswerFallback, OnlyTheExactFactCommandsPrintARandomEntry) {
  const auto table = DefaultTable();
  const auto dictionary = MakeDictionary(ThreeEntries);
  // Blanks, tabs and line ends around a command are trimmed away, but case, extra words and a
  // doubled blank inside it count, and such input gets a default reply.
  const std::vector<FallbackCase> cases = {
      {"educate me", AnswerKind::RandomEntry, "educate me"},
      {"show me a fact", AnswerKind::RandomEntry, "show me a fact"},
      {"cmd1", AnswerKind::RandomEntry, "cmd1"},
      {"  educate me\t", AnswerKind::RandomEntry, "educate me"},
      {"cmd1 \r\n", AnswerKind::RandomEntry, "cmd1"},
      {"Educate me", AnswerKind::DefaultReply, "Educate me"},
      {"educate me please", AnswerKind::DefaultReply, "educate me please"},
      {"educate  me", AnswerKind::DefaultReply, "educate  me"},
      {"", AnswerKind::DefaultReply, ""},
  };
  for (const FallbackCase& c : cases) {
    RecordingWindow window;
    window.input = c.input;
    const bool fact = c.kind == AnswerKind::RandomEntry;
    ScriptedRandom random(fact ? std::vector<Draw>{{9, 0}} : DefaultReplyDraws(1));
    const TurnAnswer answer = AnswerFallback(window, *dictionary, *table, random);
    EXPECT_EQ(answer.kind, c.kind) << "input \"" << c.input << "\"";
    EXPECT_EQ(answer.text, c.trimmed) << "input \"" << c.input << "\"";
    EXPECT_EQ(window.output, fact ? B : std::vector<std::string>{"1"})
        << "input \"" << c.input << "\"";
    EXPECT_EQ(window.log.front(), "SetInputText(" + c.trimmed + ")")
        << "the trimmed text is written back first, input \"" << c.input << "\"";
    // Printing a fact empties the box, while a default reply leaves the trimmed text there; in a
    // whole turn the conversation clears the box afterwards.
    EXPECT_EQ(window.input, fact ? "" : c.trimmed) << "input \"" << c.input << "\"";
  }
}

}  // namespace
}  // namespace olvin
