/*
 * Checks how a reply becomes a list of frames, each a text to show and a pause before it, and when
 * ShowTyped passes them to a window. Both typing functions first draw a typo position below the
 * reply's length, where 0 means no typo. TypeTriggerReply then uses fixed pauses, while
 * TypeDefaultReply draws one pause for each character. A typo adds one frame with a wrong
 * character, which the next frame corrects.
 */
#include "engine/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_window.h"
#include "scripted_random.h"

namespace olvin {
namespace {

using testing::Draw;
using testing::ScriptedRandom;

// Step counts as the pacing is meant to be, written out independently of the code.
constexpr std::uint64_t C = 200'000'001;
// Waited before the wrong character appears, and added once more to the normal pause before the
// correction.
constexpr std::uint64_t T = 700'000'001;
// Bound of a pause draw. The pause is the draw plus 1, so it runs from 1 to MaxPause and is never
// zero.
constexpr std::uint32_t MaxPause = 200'000'000;

// What the reader sees at one repaint, after the pause before it.
struct Shown {
  std::string text;
  std::uint64_t pauseSteps;
};

struct FramesCase {
  const char* name;
  std::string reply;
  std::vector<Draw> draws;
  std::vector<Shown> expected;
};

void ExpectFrames(const FramesCase& c, TypedReply (*type)(std::string_view, RandomSource&)) {
  ScriptedRandom random(c.draws);
  const TypedReply typed = type(c.reply, random);
  EXPECT_EQ(typed.text, c.reply) << c.name;
  // A wrong count ends this check before the loop can index past the expected frames; the caller
  // still goes on to its next case.
  ASSERT_EQ(typed.frames.size(), c.expected.size()) << c.name;
  for (std::size_t i = 0; i < typed.frames.size(); ++i) {
    EXPECT_EQ(typed.FrameText(i), c.expected[i].text) << c.name << ", frame " << i;
    EXPECT_EQ(typed.frames[i].pauseSteps, c.expected[i].pauseSteps) << c.name << ", frame " << i;
  }
}

// The wrong character is always the reply's second one, here "e", and it stands in place of the
// right one. At position 4 "Hel" is followed by "Hele", then "Hell". At position 2 the wrong and
// right characters are the same, so "He" appears twice and only the pauses tell the frames apart.
TEST(TypeTriggerReply, ShowsTheWrongCharacterBeforeTheRightOne) {
  const std::vector<FramesCase> cases = {
      {"Hello without typo",
       "Hello",
       {{5, 0}},
       {{"H", C}, {"He", C}, {"Hel", C}, {"Hell", C}, {"Hello", C}}},
      {"Hello, typo at 2",
       "Hello",
       {{5, 2}},
       {{"H", C}, {"He", T}, {"He", T + C}, {"Hel", C}, {"Hell", C}, {"Hello", C}}},
      {"Hello, typo at 4",
       "Hello",
       {{5, 4}},
       {{"H", C}, {"He", C}, {"Hel", C}, {"Hele", T}, {"Hell", T + C}, {"Hello", C}}},
      {"Hello, typo at 1 shows the second character alone",
       "Hello",
       {{5, 1}},
       {{"e", T}, {"H", T + C}, {"He", C}, {"Hel", C}, {"Hell", C}, {"Hello", C}}},
      {"one character", "X", {{1, 0}}, {{"X", C}}},
  };
  for (const FramesCase& c : cases) ExpectFrames(c, TypeTriggerReply);
}

// Here the wrong character follows the right one in the same frame: at position 4 "Hel" goes
// straight to "Helle", and the correction takes the extra "e" away.
TEST(TypeDefaultReply, ShowsTheWrongCharacterAfterTheRightOne) {
  const std::vector<Draw> pauses = {
      {MaxPause, 10}, {MaxPause, 20}, {MaxPause, 30}, {MaxPause, 40}, {MaxPause, 50}};
  // The typo draw comes first, then one pause per character. The wrong frame uses no pause draw:
  // with a typo at 2, the draw of 20 belongs to the corrected "He", whose pause is T + 21.
  auto withTypoAt = [&](std::uint32_t typo) {
    std::vector<Draw> draws = {{5, typo}};
    draws.insert(draws.end(), pauses.begin(), pauses.end());
    return draws;
  };
  const std::vector<FramesCase> cases = {
      {"Hello without typo",
       "Hello",
       withTypoAt(0),
       {{"H", 11}, {"He", 21}, {"Hel", 31}, {"Hell", 41}, {"Hello", 51}}},
      {"Hello, typo at 2",
       "Hello",
       withTypoAt(2),
       {{"H", 11}, {"Hee", T}, {"He", T + 21}, {"Hel", 31}, {"Hell", 41}, {"Hello", 51}}},
      {"Hello, typo at 4",
       "Hello",
       withTypoAt(4),
       {{"H", 11}, {"He", 21}, {"Hel", 31}, {"Helle", T}, {"Hell", T + 41}, {"Hello", 51}}},
      {"one character, longest pause", "X", {{1, 0}, {MaxPause, MaxPause - 1}}, {{"X", MaxPause}}},
      {"one character, shortest pause", "X", {{1, 0}, {MaxPause, 0}}, {{"X", 1}}},
  };
  for (const FramesCase& c : cases) ExpectFrames(c, TypeDefaultReply);
}

TEST(Typewriter, AnEmptyReplyGivesNoFramesAndDrawsNothing) {
  // With no script, a single draw would fail the test.
  ScriptedRandom random;
  EXPECT_TRUE(TypeTriggerReply("", random).frames.empty());
  EXPECT_TRUE(TypeDefaultReply("", random).frames.empty());
}

// Whatever the typo position, the pane ends with exactly the reply, a typo adds one repaint and
// two typo pauses, and no frame ever shows more than one wrong character.
TEST(Typewriter, EveryTypoPositionEndsWithTheExactReply) {
  const std::string reply = "abcdef";
  const auto size = static_cast<std::uint32_t>(reply.size());
  // Positions count from 1 and stay below the length, so the last character is never mistyped.
  for (std::uint32_t typo = 0; typo < size; ++typo) {
    ScriptedRandom triggerDraws({{size, typo}});
    std::vector<Draw> defaultScript = {{size, typo}};
    // A draw of 0 gives a pause of 1, so the default form's normal pauses add up to the reply's
    // length.
    for (std::uint32_t i = 0; i < size; ++i) defaultScript.push_back({MaxPause, 0});
    ScriptedRandom defaultDraws(defaultScript);

    const TypedReply trigger = TypeTriggerReply(reply, triggerDraws);
    const TypedReply fallback = TypeDefaultReply(reply, defaultDraws);
    const std::uint64_t typoPauses = typo == 0 ? 0 : 2 * T;
    const std::size_t frameCount = reply.size() + (typo == 0 ? 0 : 1);
    struct Form {
      const char* name;
      const TypedReply& typed;
      std::uint64_t totalPause;
    };
    for (const Form& form : {Form{"trigger", trigger, size * C + typoPauses},
                             Form{"default", fallback, size + typoPauses}}) {
      const auto& frames = form.typed.frames;
      ASSERT_EQ(frames.size(), frameCount) << form.name << ", typo " << typo;
      EXPECT_EQ(form.typed.FrameText(frames.size() - 1), reply) << form.name << ", typo " << typo;
      std::uint64_t total = 0;
      for (std::size_t i = 0; i < frames.size(); ++i) {
        total += frames[i].pauseSteps;
        const std::string shown = form.typed.FrameText(i);
        const bool rightSoFar = reply.starts_with(shown);
        // Drops the last character and asks whether the rest begins the reply and the dropped one
        // is "b". With a typo at 3 this accepts "abb" from the trigger form and "abcb" from the
        // default form.
        const bool oneWrongAtEnd = !shown.empty() &&
                                   reply.starts_with(shown.substr(0, shown.size() - 1)) &&
                                   shown.back() == reply[1];
        EXPECT_TRUE(rightSoFar || oneWrongAtEnd)
            << form.name << ", typo " << typo << ", frame \"" << shown << "\"";
      }
      EXPECT_EQ(total, form.totalPause) << form.name << ", typo " << typo;
    }
  }
}

// A reply with text but no frames must not reach the window either, since a window may take the
// last frame without checking that there is one, as CountingWindow does.
TEST(ShowTyped, HandsFramesToTheWindowOnlyWhenThereAreAny) {
  testing::RecordingWindow window;
  ShowTyped(window, {});
  EXPECT_TRUE(window.log.empty());
  ShowTyped(window, {"a", {}});
  EXPECT_TRUE(window.log.empty());
  ShowTyped(window, {"a", {{1, false, 1}}});
  EXPECT_EQ(window.log, std::vector<std::string>{"TypeOutput(a)"});
}

}  // namespace
}  // namespace olvin
