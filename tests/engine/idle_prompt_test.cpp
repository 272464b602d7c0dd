/*
 * Runs PromptWhenIdle on small tables and checks the text left in the input box and, in the first
 * test, the order of the window calls. Each ScriptedRandom entry pairs the bound the draw must be
 * asked with and the value it returns, so the bound shows how many rows were counted as in use. A
 * surplus draw or an unused entry fails the test as well.
 */
#include "engine/idle_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "recording_window.h"
#include "scripted_random.h"

namespace olvin {
namespace {

using testing::MakeTable;
using testing::Numbered;
using testing::RecordingWindow;
using testing::ScriptedRandom;

using Log = std::vector<std::string>;

TEST(PromptWhenIdle, ReplacesTheInputAndPressesEnterOnlyWithFocus) {
  const auto table = MakeTable({{"hi", "Hello there"}, {"bye", "See you"}, {"why", "Why not"}});
  for (const bool focused : {true, false}) {
    RecordingWindow window;
    window.input = "half typ";
    window.focused = focused;
    // Three rows are in use, so the draw must be below 3; the value 1 picks the second row, whose
    // cell 1 is "See you".
    ScriptedRandom random({{3, 1}});
    PromptWhenIdle(*table, random, window);
    EXPECT_EQ(window.input, "See you");
    const Log withFocus = {"SetInputText(See you)", "InputHasFocusInActiveWindow", "PressEnter"};
    const Log withoutFocus = {"SetInputText(See you)", "InputHasFocusInActiveWindow"};
    // The text is replaced before focus is asked about, and without focus too; just the key press
    // depends on the answer.
    EXPECT_EQ(window.log, focused ? withFocus : withoutFocus) << "focused " << focused;
  }
}

TEST(PromptWhenIdle, DrawsAmongTheRowsInUse) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    // Counting stops at the first empty trigger after row 0, so a filled row behind it cannot be
    // drawn. Row 0 counts even when its own trigger is empty.
    std::uint32_t rowsInUse;
    std::uint32_t chosen;
    std::string prompt;
  };
  const std::vector<Case> cases = {
      {"row 1 has an empty trigger", {{"hi", "Hello"}, {"", "x"}, {"bye", "Later"}}, 1, 0, "Hello"},
      {"row 0 counted with an empty trigger", {{"", "Zero"}, {"bye", "Later"}}, 2, 0, "Zero"},
      {"empty cell 1 empties the box", {{"hi"}, {"bye", "Later"}}, 2, 0, ""},
      {"last row in use", {{"hi", "Hello"}, {"bye", "Later"}}, 2, 1, "Later"},
  };
  for (const Case& c : cases) {
    const auto table = MakeTable(c.rows);
    RecordingWindow window;
    window.input = "typed";
    ScriptedRandom random({{c.rowsInUse, c.chosen}});
    PromptWhenIdle(*table, random, window);
    EXPECT_EQ(window.input, c.prompt) << c.name;
  }
}

TEST(PromptWhenIdle, CountsAtMostEveryRowOfAFullTable) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < ResponseTable::Rows; ++row) {
    rows.push_back({Numbered("t", row), Numbered("r", row)});
  }
  const auto table = MakeTable(rows);
  RecordingWindow window;
  // The highest draw, 20000, is the index of the last row, so a full table must be counted without
  // looking for an empty row to end it.
  ScriptedRandom random({{20001, 20000}});
  PromptWhenIdle(*table, random, window);
  EXPECT_EQ(window.input, "r20000");
}

}  // namespace
}  // namespace olvin
