#include "engine/idle_prompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "recording_window.h"
#include "scripted_random.h"

namespace olvin {
namespace {

using testing::Draw;
using testing::MakeTable;
using testing::Numbered;
using testing::RecordingWindow;
using testing::ScriptedRandom;

using Log = std::vector<std::string>;

TEST(IdlePrompt, PromptsIntoAnEmptyBoxAndPressesEnterOnlyWithFocus) {
  const auto table = MakeTable({{"hi", "Hello there"}, {"bye", "See you"}, {"why", "Why not"}});
  for (const bool focused : {true, false}) {
    RecordingWindow window;
    window.focused = focused;
    ScriptedRandom random({{3, 1}});
    IdlePrompt prompt;
    prompt.Tick(*table, random, window);
    EXPECT_EQ(window.input, "See you");
    const Log withFocus = {"SetInputText(See you)", "InputHasFocusInActiveWindow", "PressEnter"};
    const Log withoutFocus = {"SetInputText(See you)", "InputHasFocusInActiveWindow"};
    EXPECT_EQ(window.log, focused ? withFocus : withoutFocus) << "focused " << focused;
  }
}

// What the box holds when the tick comes, and whether the tick may replace it: only the prompt's
// own line, untouched since, and an empty box are the program's to replace.
TEST(IdlePrompt, NeverThrowsAwayALineTheUserTyped) {
  const auto table = MakeTable({{"hi", "Hello there"}, {"bye", "See you"}});
  struct Case {
    const char* name;
    // After a first tick without focus put "Hello there" there: whether a key was pressed in the
    // box, and what the box then holds when it is not the prompt line any more.
    bool keyPressed;
    std::optional<std::string> text;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"the prompt's own line, untouched", false, {}, true},
      {"emptied by the user", true, "", true},
      {"a half-typed line in place of the prompt", true, "what is a cro", false},
      {"the prompt edited back to its own text", true, {}, false},
      {"pasted over without a key", false, "pasted", false},
      {"only blanks typed", true, "  ", false},
  };
  for (const Case& c : cases) {
    RecordingWindow window;
    window.focused = false;
    std::vector<Draw> draws = {{2, 0}};
    if (c.replaced) draws.push_back({2, 1});
    ScriptedRandom random(draws);
    IdlePrompt prompt;
    prompt.Tick(*table, random, window);
    ASSERT_EQ(window.input, "Hello there") << c.name;
    if (c.keyPressed) prompt.KeyPressed();
    if (c.text) window.input = *c.text;
    const std::string before = window.input;
    window.focused = true;
    window.log.clear();
    prompt.Tick(*table, random, window);
    if (c.replaced) {
      EXPECT_EQ(window.input, "See you") << c.name;
      EXPECT_EQ(window.log.back(), "PressEnter") << c.name;
      continue;
    }
    // Nothing at all: no draw, no change, no Enter; the next tick finds the line just the same.
    EXPECT_EQ(window.log, Log{}) << c.name;
    prompt.Tick(*table, random, window);
    EXPECT_EQ(window.input, before) << c.name;
    EXPECT_EQ(window.log, Log{}) << c.name;
  }
}

TEST(IdlePrompt, DrawsAmongTheRowsInUse) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::uint32_t rowsInUse;
    std::uint32_t chosen;
    std::string prompt;
  };
  const std::vector<Case> cases = {
      {"row 1 has an empty trigger", {{"hi", "Hello"}, {"", "x"}, {"bye", "Later"}}, 1, 0, "Hello"},
      {"row 0 counted with an empty trigger", {{"", "Zero"}, {"bye", "Later"}}, 2, 0, "Zero"},
      {"empty cell 1 leaves the box empty", {{"hi"}, {"bye", "Later"}}, 2, 0, ""},
      {"last row in use", {{"hi", "Hello"}, {"bye", "Later"}}, 2, 1, "Later"},
  };
  for (const Case& c : cases) {
    const auto table = MakeTable(c.rows);
    RecordingWindow window;
    ScriptedRandom random({{c.rowsInUse, c.chosen}});
    IdlePrompt prompt;
    prompt.Tick(*table, random, window);
    EXPECT_EQ(window.input, c.prompt) << c.name;
  }
}

TEST(IdlePrompt, CountsAtMostEveryRowOfAFullTable) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < ResponseTable::Rows; ++row) {
    rows.push_back({Numbered("t", row), Numbered("r", row)});
  }
  const auto table = MakeTable(rows);
  RecordingWindow window;
  ScriptedRandom random({{20001, 20000}});
  IdlePrompt prompt;
  prompt.Tick(*table, random, window);
  EXPECT_EQ(window.input, "r20000");
}

}  // namespace
}  // namespace olvin
