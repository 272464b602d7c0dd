/*
 * Runs the chat command from start-up to the last reply in a temporary directory, then tests its
 * window and the character conversion alone. The fixture makes that directory the current one, and
 * the tests put their data files there before they chat. Output and errors go to string streams,
 * and pauses are recorded instead of slept, so text and timing can be compared exactly. The
 * expected replies depend on the seed in the options.
 */
#include "tools/chat_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "build_settings.h"
#include "engine/typewriter.h"
#include "temp_dir.h"
#include "tools/terminal_chat_window.h"
#include "tools/windows1252.h"

namespace olvin {
namespace {

using testing::FixturePath;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Runs the chat in dir, as if started there.
class ChatInDirectory : public ::testing::Test {
 protected:
  // dir_ is declared before previous_, so the directory exists by the time the body enters it.
  ChatInDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.Path());
  }
  // This body runs before the members are destroyed, so the process has left the directory when
  // dir_ removes it.
  ~ChatInDirectory() override { std::filesystem::current_path(previous_); }

  // Output, errors and pauses add up over several calls; a test that chats twice clears what it
  // compares.
  void Chat(const ChatOptions& options, const std::string& input) {
    std::istringstream in(input);
    RunChatCommand(options, in, out_, errors_,
                   [this](std::chrono::nanoseconds pause) { pauses_.push_back(pause); });
  }

  TempDir dir_;
  std::filesystem::path previous_;
  std::ostringstream out_;
  std::ostringstream errors_;
  std::vector<std::chrono::nanoseconds> pauses_;
};

TEST_F(ChatInDirectory, AnswersEachLineUntilQuitAndExplains) {
  WriteBytes(dir_ / "data.txt", ReadBytes(FixturePath("check/clean.txt")));
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  // The first line ends in CR LF and the others in LF; both must reach their answers.
  Chat({true, 7, true}, "good night\r\nwhat is a cat\nPARIS\neducate me\n/quit\ngood night\n");

  EXPECT_EQ(errors_.str(), "");
  const std::string expected =
      "sleep well\n"
      "  [trigger \"good night\": reply cell 1 of row 2]\n"
      "cat\nn. 1. a small domesticated feline\n"
      "  [dictionary: \"cat\" found at line 0 \"cat\"]\n"
      "Paris\nn. 1. the capital of France\n"
      "  [dictionary: \"PARIS\" found at line 9 \"Paris\"]\n"
      // The fact that seed 7 draws.
      "hiccup\nn. 1. a sudden catch of the breath\n"
      "  [fact command: the entry at line 6]\n";
  // The line after /quit is not answered.
  EXPECT_EQ(out_.str(), expected);
  // An instant chat must not call the pause function at all.
  EXPECT_TRUE(pauses_.empty());
  // The program's own start-up ran: the dictionary is enciphered and its source gone.
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "data2.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "data2.txt"));
}

// The first run replaces data2.txt with data2.dat, so the second starts from the enciphered file
// and must still give the same text.
TEST_F(ChatInDirectory, TheSameSeedGivesTheSameConversation) {
  WriteBytes(dir_ / "data.txt", ReadBytes(FixturePath("check/clean.txt")));
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  const std::string input = "hello\nhello\nhello\nnothing known\nnothing known\neducate me\n";
  Chat({true, 42, false}, input);
  const std::string first = out_.str();
  out_.str("");
  Chat({true, 42, false}, input);
  EXPECT_EQ(out_.str(), first);
}

TEST_F(ChatInDirectory, TypesWithThePausesOfTheBuild) {
  if (PauseStepNs != 0.25) GTEST_SKIP() << "the pauses below are those of the default step";
  WriteBytes(dir_ / "data.txt", "hi\nyo\n");
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  // Seed 1 draws reply 1, then the typo at position 1: the wrong "o" shows after a typo pause
  // (175 ms), the "y" after the second typo pause and a character pause (225 ms), and "yo"
  // after a character pause (50 ms).
  Chat({false, 1, false}, "hi\n");
  using std::chrono::nanoseconds;
  // The typewriter's units are multiplied by the step and rounded: 700'000'001 * 0.25 gives
  // 175'000'000, and 900'000'002 * 0.25 = 225'000'000.5 gives 225'000'001.
  EXPECT_EQ(pauses_, (std::vector<nanoseconds>{nanoseconds(175'000'000), nanoseconds(225'000'001),
                                               nanoseconds(50'000'000)}));
  // Each frame returns to the line's start, writes its text and erases the rest of the line; the
  // newline comes once, after the last frame.
  EXPECT_EQ(out_.str(), "\ro\x1b[K\ry\x1b[K\ryo\x1b[K\n");
}

// No data file is written here, so start-up fails, yet the input must still be answered.
TEST_F(ChatInDirectory, StartUpErrorsAreShownAndTheChatGoesOn) {
  Chat({true, 1, true}, "memo3\n");
  EXPECT_EQ(errors_.str(), "File not found.\n");
  // The dictionary list keeps its first line, "Memo3", and the table is empty.
  EXPECT_EQ(out_.str(), "Memo3\n  [dictionary: \"memo3\" found at line 0 \"Memo3\"]\n");
}

TEST(TerminalChatWindow, RedrawsTheLineAfterEachPause) {
  std::ostringstream out;
  std::vector<std::chrono::nanoseconds> pauses;
  TerminalChatWindow window(out, 0.25, [&](std::chrono::nanoseconds p) { pauses.push_back(p); });
  // Each frame has a character count, a typo flag and a pause in units. At a step of 0.25, the
  // last frame's 4 units become 1 ns.
  window.TypeOutput({"h\xe9!", {{1, false, 200'000'001}, {1, true, 700'000'001}, {3, false, 4}}});
  EXPECT_EQ(out.str(), "\rh\x1b[K\rh\xc3\xa9\x1b[K\rh\xc3\xa9!\x1b[K\n");
  using std::chrono::nanoseconds;
  EXPECT_EQ(pauses, (std::vector<nanoseconds>{nanoseconds(50'000'000), nanoseconds(175'000'000),
                                              nanoseconds(1)}));
}

TEST(TerminalChatWindow, InstantPrintsTheFinishedReplyOnly) {
  std::ostringstream out;
  // With no sleep function the window skips the frames. The empty reply below must not leave a
  // blank line.
  TerminalChatWindow window(out, 0.25, nullptr);
  window.TypeOutput({"hi", {{1, false, 1}, {2, false, 1}}});
  window.TypeOutput({"", {}});
  window.AppendOutputLine("n. 1. \x80");
  EXPECT_EQ(out.str(), "hi\nn. 1. \xe2\x82\xac\n");
}

TEST(ChatText, TerminalTextIsConvertedAtTheEdge) {
  const std::pair<const char*, const char*> both[] = {{"caf\xe9", "caf\xc3\xa9"},
                                                      {"\x80", "\xe2\x82\xac"},
                                                      {"\x9f", "\xc5\xb8"},
                                                      {"plain", "plain"}};
  for (const auto& [windows, utf8] : both) {
    EXPECT_EQ(Windows1252ToUtf8(windows), utf8) << windows;
    EXPECT_EQ(Utf8ToWindows1252(utf8), windows) << utf8;
  }
  // No Windows-1252 character, broken UTF-8, and bytes Windows-1252 leaves undefined.
  EXPECT_EQ(Utf8ToWindows1252("\xe6\x97\xa5 \xff \xc3"), "? ? ?");
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "?");
}

}  // namespace
}  // namespace olvin
