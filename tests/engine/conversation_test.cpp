#include "engine/conversation.h"

#include <gtest/gtest.h>

#include <optional>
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

using Log = std::vector<std::string>;

// Nine lines with end lines at 2, 5 and 8. The draws below 9 in the cases pick one of these lines,
// so adding or removing a line changes those draws too.
constexpr std::string_view Dictionary =
    "Cat\n"
    "A small animal.\n"
    "~~~\n"
    "Apple\n"
    "A fruit.\n"
    "~~~\n"
    "hi\n"
    "A greeting.\n"
    "~~~\n";

// Row 0's cells are single characters so that a default reply costs three draws.
class ConversationTest : public ::testing::Test {
 protected:
  std::unique_ptr<ResponseTable> table =
      MakeTable({{"Q", "1", "2", "3", "4"}, {"hi", "Hi!"}, {"bye"}, {"Hello", "Hello back"}});
  std::unique_ptr<DictionaryList> dictionary = MakeDictionary(Dictionary);
  RecordingWindow window;

  // Presses a key with the given input in the box, after the window has opened with a welcome.
  char Press(char key, const std::string& input, std::vector<Draw> draws) {
    // The pane starts with a welcome so that a test can tell a turn that cleared it from a key
    // that left it alone. The conversation is new for each press, while the window belongs to the
    // fixture and keeps its log until a test clears it. The key is returned as Memo2KeyPress left
    // it: 0 when it was swallowed.
    window.input = input;
    window.output = {"Welcome"};
    ScriptedRandom random(std::move(draws));
    Conversation conversation(*table, *dictionary, random, window);
    conversation.Memo2KeyPress(key);
    last = conversation.LastAnswer();
    return key;
  }

  // Each draw pairs the limit asked for with the number given back: the cell among five, the typo
  // position in a one-character reply, and one pause.
  static std::vector<Draw> DefaultReply(std::uint32_t cell) {
    return {{5, cell}, {1, 0}, {MaxRandomPauseSteps, 0}};
  }

  TurnAnswer last;
};

TEST_F(ConversationTest, OtherKeysOnlyRestartTheIdleWait) {
  for (const char key : {'a', char{8}, ' '}) {
    window.log.clear();
    // The key comes back unchanged, so the box still receives it.
    EXPECT_EQ(Press(key, "typing", {}), key) << "key " << int{key};
    EXPECT_EQ(window.log, (Log{"SetIdleTimer(off)", "SetIdleTimer(on)"})) << "key " << int{key};
    EXPECT_EQ(window.output, std::vector<std::string>{"Welcome"});
    EXPECT_EQ(window.input, "typing");
    EXPECT_EQ(last.kind, AnswerKind::Nothing);
  }
}

// An empty log or a missing answer means the case does not check it, so a case cannot use an empty
// log to demand that no window call was made.
struct TurnCase {
  const char* name;
  std::string input;
  std::vector<Draw> draws;
  AnswerKind kind;
  std::vector<std::string> output;
  Log log = {};                           // every window call, when given
  std::optional<TurnAnswer> answer = {};  // the whole answer, when given
};

TEST_F(ConversationTest, EachStageAnswersInTurn) {
  const std::vector<TurnCase> cases = {
      {"empty box gets a default reply", "", DefaultReply(0), AnswerKind::DefaultReply, {"Q"}},
      {"blanks only get a default reply", "   ", DefaultReply(2), AnswerKind::DefaultReply, {"2"}},
      {"bare word", "apple", {}, AnswerKind::Entry, {"Apple", "A fruit."}},
      {"capital W: no query phrase",
       "What is a cat",
       DefaultReply(3),
       AnswerKind::DefaultReply,
       {"3"}},
      {"bare word with a blank is not found",
       "apple ",
       DefaultReply(1),
       AnswerKind::DefaultReply,
       {"1"}},
      {"define educate me",
       "define educate me",
       {{9, 0}},
       AnswerKind::RandomEntry,
       {"Apple", "A fruit."}},
      {"fact command", " cmd1 ", {{9, 3}}, AnswerKind::RandomEntry, {"hi", "A greeting."}},
      {"prompt line with a capital matches no trigger",
       "Hello back",
       DefaultReply(4),
       AnswerKind::DefaultReply,
       {"4"}},
      {"trigger before the dictionary", "hi", {{2, 1}, {3, 0}}, AnswerKind::Trigger, {"Hi!"}},
      // One reply: the choice draws below 2, the typewriter below the reply's length.
      {"matched trigger types its reply",
       "  hi there ",
       {{2, 0}, {3, 0}},
       AnswerKind::Trigger,
       {"Hi!"},
       {"SetIdleTimer(off)", "ClearOutput", "TypeOutput(Hi!)", "ClearInput", "SetIdleTimer(on)"},
       TurnAnswer{AnswerKind::Trigger, {1, 1}, 0, "hi there"}},
      // "bye" has no replies; the dictionary and the fallback are not asked.
      {"trigger without replies ends the turn with an empty pane",
       "bye",
       {{1, 0}},
       AnswerKind::Trigger,
       {},
       {"SetIdleTimer(off)", "ClearOutput", "ClearInput", "SetIdleTimer(on)"}},
      {"query prints its entry",
       "what is a cat",
       {},
       AnswerKind::Entry,
       {"Cat", "A small animal."},
       {"SetIdleTimer(off)", "ClearOutput", "SetInputText(what is a cat)",
        "SetInputText(what is a cat)", "SetInputText(cat)", "AppendOutputLine(Cat)",
        "AppendOutputLine(A small animal.)", "ClearInput", "SetIdleTimer(on)"},
       TurnAnswer{AnswerKind::Entry, {}, 0, "cat"}},
  };
  for (const TurnCase& c : cases) {
    window.log.clear();
    window.typed.clear();
    EXPECT_EQ(Press(EnterKey, c.input, c.draws), 0) << c.name;
    EXPECT_EQ(last.kind, c.kind) << c.name;
    EXPECT_EQ(window.output, c.output) << c.name;
    EXPECT_EQ(window.input, "") << c.name;
    // Whatever stage answers, the turn has the same frame: the timer goes off and the pane is
    // cleared first, the box is cleared and the timer goes on last. Here the calls in between are
    // left open; the cases with a log fix them.
    EXPECT_EQ(window.log.front(), "SetIdleTimer(off)") << c.name;
    EXPECT_EQ(window.log[1], "ClearOutput") << c.name;
    EXPECT_EQ(window.log[window.log.size() - 2], "ClearInput") << c.name;
    EXPECT_EQ(window.log.back(), "SetIdleTimer(on)") << c.name;
    EXPECT_TRUE(window.timerOn) << c.name;
    if (!c.log.empty()) {
      EXPECT_EQ(window.log, c.log) << c.name;
    }
    if (c.answer) {
      EXPECT_EQ(last, *c.answer) << c.name;
    }
  }
}

TEST_F(ConversationTest, TheIdlePromptFeedsAnOrdinaryTurn) {
  // Row 3's first reply "Hello back" keeps its capital, so the trigger "Hello" (lowercased) does
  // not match it and a default reply answers.
  std::vector<Draw> draws = {{4, 3}};
  for (const Draw& draw : DefaultReply(4)) draws.push_back(draw);
  ScriptedRandom random(draws);
  Conversation conversation(*table, *dictionary, random, window);
  conversation.Timer1Timer();
  EXPECT_EQ(window.log,
            (Log{"SetInputText(Hello back)", "InputHasFocusInActiveWindow", "PressEnter"}));
  EXPECT_FALSE(window.timerOn) << "the tick leaves the timer alone";

  char key = EnterKey;  // the pressed Enter, delivered as a key press
  conversation.Memo2KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(conversation.LastAnswer().kind, AnswerKind::DefaultReply);
  EXPECT_EQ(conversation.LastAnswer().text, "Hello back");
  EXPECT_EQ(window.output, std::vector<std::string>{"4"});
  EXPECT_EQ(window.input, "");
}

TEST_F(ConversationTest, AKeyPressMakesThePromptLineTheUsers) {
  // The prompt lands without focus; a key pressed in the box since (here one that leaves the text
  // as it was, as a letter typed and taken back would) makes the line the user's to keep.
  ScriptedRandom random({{4, 3}});
  Conversation conversation(*table, *dictionary, random, window);
  window.focused = false;
  conversation.Timer1Timer();
  ASSERT_EQ(window.input, "Hello back");
  char key = 'x';
  conversation.Memo2KeyPress(key);
  EXPECT_EQ(key, 'x');
  window.focused = true;
  window.log.clear();
  conversation.Timer1Timer();
  EXPECT_EQ(window.input, "Hello back");
  EXPECT_EQ(window.log, Log{});
}

}  // namespace
}  // namespace olvin
