#include "terminal/chat_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <tuple>

#include "build_settings.h"
#include "engine/typewriter.h"
#include "temp_dir.h"
#include "terminal/terminal_chat_window.h"
#include "terminal/windows1252.h"

namespace olvin {
namespace {

using testing::FixturePath;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

ChatOptions Options(bool instant, std::uint32_t seed, bool explain,
                    std::optional<double> pauseStepNs = {}) {
  return {instant, seed, explain, pauseStepNs};
}

// Runs the chat in dir, as if started there.
class ChatInDirectory : public ::testing::Test {
 protected:
  ChatInDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.Path());
  }
  ~ChatInDirectory() override { std::filesystem::current_path(previous_); }

  // Chats on a terminal of the given width, or (0) with out not a terminal.
  bool Chat(const ChatOptions& options, const std::string& lines, std::size_t columns = 0,
            bool greet = false) {
    std::istringstream in(lines);
    StreamChatInput input(in);
    ChatTerminal terminal{[this](std::chrono::nanoseconds pause) { pauses_.push_back(pause); },
                          nullptr, greet};
    if (columns > 0) terminal.columns = [columns] { return columns; };
    return RunChatCommand(options, input, out_, errors_, terminal);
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
  Chat(Options(true, 7, true),
       "good night\r\nwhat is a cat\nPARIS\neducate me\n/quit\ngood night\n");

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
  EXPECT_TRUE(pauses_.empty());
  // The program's own start-up ran: the dictionary is enciphered and its source gone.
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "data2.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "data2.txt"));
}

TEST_F(ChatInDirectory, TheSameSeedGivesTheSameConversation) {
  WriteBytes(dir_ / "data.txt", ReadBytes(FixturePath("check/clean.txt")));
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  const std::string input = "hello\nhello\nhello\nnothing known\nnothing known\neducate me\n";
  // Seed 42 draws reply 1 of "hello" three times, default replies 3 and 2, then the fact.
  const std::string expected =
      "hi there\nhi there\nhi there\n"
      "hey\nhello again\n"
      "hiccup\nn. 1. a sudden catch of the breath\n";
  Chat(Options(true, 42, false), input);
  EXPECT_EQ(out_.str(), expected);
  out_.str("");
  Chat(Options(true, 42, false), input);
  EXPECT_EQ(out_.str(), expected);
  out_.str("");
  Chat(Options(true, 2, false), input);
  EXPECT_NE(out_.str(), expected);
}

TEST_F(ChatInDirectory, TypesWithThePausesOfTheBuildOrTheOneGiven) {
  if (PauseStepNs != 0.25) GTEST_SKIP() << "the pauses below are those of the default step";
  WriteBytes(dir_ / "data.txt", "hi\nyo\n");
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  // Seed 1 draws reply 1, then the typo at position 1: the wrong "o" shows after a typo pause
  // (175 ms), the "y" replaces it after the second typo pause and a character pause (225 ms),
  // and "yo" shows after a character pause (50 ms).
  Chat(Options(false, 1, false), "hi\n", 80);
  using std::chrono::nanoseconds;
  EXPECT_EQ(pauses_, (std::vector<nanoseconds>{nanoseconds(175'000'000), nanoseconds(225'000'001),
                                               nanoseconds(50'000'000)}));
  EXPECT_EQ(out_.str(), "o\r\x1b[Jyo\r\n");

  pauses_.clear();
  Chat(Options(false, 1, false, 1.0), "hi\n", 80);
  EXPECT_EQ(pauses_, (std::vector<nanoseconds>{nanoseconds(700'000'001), nanoseconds(900'000'002),
                                               nanoseconds(200'000'001)}));
}

TEST_F(ChatInDirectory, OutputThatIsNoTerminalGetsEachReplyWholeAtOnce) {
  WriteBytes(dir_ / "data.txt", "hi\nyo\n");
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  Chat(Options(false, 1, false), "hi\nhi\n");
  EXPECT_EQ(out_.str(), "yo\nyo\n");
  EXPECT_TRUE(pauses_.empty());
}

TEST_F(ChatInDirectory, GreetsAPersonInRowsOfTheTerminalsWidth) {
  WriteBytes(dir_ / "data.txt", "hi\nyo\n");
  WriteBytes(dir_ / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  Chat(Options(true, 1, false), "hi\n", 40, true);
  EXPECT_EQ(out_.str(),
            "Olvin, the dictionary with a\n"
            "personality: chat as you would with a\n"
            "person, or ask what a word means.\n"
            "Try \"tell me a joke\" or \"what is a cat\".\n"
            "Leave with /quit or Ctrl+D.\n"
            "\n"
            "yo\n");
}

// A start-up failure names the file it met, as every error of the tool does. Without the response
// table nothing was loaded and the chat does not start; without the dictionary alone it answers
// from the table, and the dictionary list keeps its one line "Memo3".
TEST_F(ChatInDirectory, StartUpFailuresNameTheirFile) {
  struct Case {
    const char* name;
    std::vector<std::string> files;        // "data.txt" or "data2.txt", written as below
    std::vector<std::string> directories;  // made in the data folder
    std::string error;                     // {dir} stands for the folder
    bool started;
    std::string out;
  };
  const std::string hiAndMemo3 =
      "yo\n  [trigger \"hi\": reply cell 1 of row 0]\n"
      "Memo3\n  [dictionary: \"memo3\" found at line 0 \"Memo3\"]\n";
  const std::vector<Case> cases = {
      {"no data at all", {}, {}, "data.dat: File not found", false, ""},
      {"data.dat a folder, which opens but cannot be read",
       {},
       {"data.dat"},
       "data.dat: File access denied",
       false,
       ""},
      {"no dictionary",
       {"data.txt"},
       {},
       "data2.txt: Cannot open file {dir}/data2.txt",
       true,
       hiAndMemo3},
      {"data2.dat a folder that the built file cannot replace",
       {"data.txt", "data2.txt"},
       {"data2.dat"},
       "data2.dat: Cannot create file {dir}/data2.dat",
       true,
       hiAndMemo3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      std::filesystem::remove_all(entry.path());
    }
    for (const std::string& file : c.files) {
      WriteBytes(dir_ / file,
                 file == "data.txt" ? "hi\nyo\n" : ReadBytes(FixturePath("dictionary/small.txt")));
    }
    for (const std::string& folder : c.directories) {
      std::filesystem::create_directory(dir_.Path() / folder);
    }
    out_.str("");
    errors_.str("");
    EXPECT_EQ(Chat(Options(true, 1, true), "hi\nmemo3\n"), c.started);
    std::string error = "olvin-data: " + c.error + "\n";
    if (const auto at = error.find("{dir}"); at != std::string::npos) {
      error.replace(at, 5, std::filesystem::current_path().string());
    }
    EXPECT_EQ(errors_.str(), error);
    EXPECT_EQ(out_.str(), c.out);
  }
}

TEST(TerminalChatWindow, DrawsWhatChangedAfterEachPause) {
  std::ostringstream out;
  std::vector<std::chrono::nanoseconds> pauses;
  TerminalChatWindow window(
      out, 0.25, [&](std::chrono::nanoseconds p) { pauses.push_back(p); }, [] { return 80; });
  window.TypeOutput({"h\xe9!", {{1, false, 200'000'001}, {1, true, 700'000'001}, {3, false, 4}}});
  EXPECT_EQ(out.str(), "h\xc3\xa9!\r\n");
  using std::chrono::nanoseconds;
  EXPECT_EQ(pauses, (std::vector<nanoseconds>{nanoseconds(50'000'000), nanoseconds(175'000'000),
                                              nanoseconds(1)}));
}

// Each frame's text is drawn as the change from the frame before, in rows wrapped at the width;
// the terminal then shows the last frame as the reply reads.
TEST(TerminalChatWindow, DrawsFramesInRowsOfTheWidth) {
  struct Case {
    const char* name;
    std::size_t columns;
    TypedReply typed;
    const char* drawn;
  };
  const Case cases[] = {
      {"longer than the width, wrapped at spaces",
       5,
       {"ab cd ef", {{2, false, 1}, {3, false, 1}, {4, false, 1}, {8, false, 1}}},
       "ab \r\nc"
       "d ef\r\n"},
      {"a word longer than a row is cut", 3, {"abcdefg", {{7, false, 1}}}, "abc\r\ndef\r\ng\r\n"},
      // The wrong "b" fills the row's last column: it is taken back by carriage return and a
      // cursor motion, since a backspace there is unreliable.
      {"a typo taken back at the end of a row",
       3,
       {"ab cd", {{1, false, 1}, {2, false, 1}, {2, true, 1}, {3, false, 1}, {5, false, 1}}},
       "a"
       "b"
       "b"
       "\r\x1b[2C\x1b[J "
       "\r\ncd\r\n"},
      {"a typo that begins a row is taken back in that row",
       3,
       {"ab cd", {{3, false, 1}, {3, true, 1}, {3, false, 1}, {5, false, 1}}},
       "ab "
       "\r\nb"
       "\r\x1b[J"
       "cd\r\n"},
      {"taking back across rows moves up first",
       3,
       {"ab cd", {{5, false, 1}, {1, false, 1}, {5, false, 1}}},
       "ab \r\ncd"
       "\x1b[1A\r\x1b[1C\x1b[J"
       "b \r\ncd\r\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    TerminalChatWindow window(
        out, 1, [](std::chrono::nanoseconds) {}, [&] { return c.columns; });
    window.TypeOutput(c.typed);
    EXPECT_EQ(out.str(), c.drawn) << c.name;
  }
}

TEST(TerminalChatWindow, AsksTheWidthAtEachReply) {
  std::ostringstream out;
  std::size_t columns = 3;
  TerminalChatWindow window(
      out, 1, [](std::chrono::nanoseconds) {}, [&] { return columns; });
  const TypedReply typed{"ab cd", {{5, false, 1}}};
  window.TypeOutput(typed);
  columns = 5;
  window.TypeOutput(typed);
  EXPECT_EQ(out.str(), "ab \r\ncd\r\nab cd\r\n");
}

TEST(TerminalChatWindow, EntryLinesAreWrappedAtSpacesOnATerminal) {
  std::ostringstream out;
  TerminalChatWindow window(
      out, 1, [](std::chrono::nanoseconds) {}, [] { return 10; });
  window.AppendOutputLine("n. 1. a small \x80 cat");
  window.AppendOutputLine("");
  window.AppendOutputLine("unbreakableword");
  EXPECT_EQ(out.str(), "n. 1. a\nsmall \xe2\x82\xac\ncat\n\nunbreakabl\neword\n");
}

TEST(TerminalChatWindow, InstantOrNotATerminalPrintsTheFinishedReplyOnly) {
  const TerminalChatWindow::Sleep sleep = [](std::chrono::nanoseconds) {
    ADD_FAILURE() << "slept";
  };
  const TerminalChatWindow::Columns columns = [] { return 1; };
  for (const auto& [name, window_sleep, window_columns] :
       {std::tuple{"instant", TerminalChatWindow::Sleep(), columns},
        std::tuple{"not a terminal", sleep, TerminalChatWindow::Columns()}}) {
    std::ostringstream out;
    TerminalChatWindow window(out, 0.25, window_sleep, window_columns);
    window.TypeOutput({"hi you", {{1, false, 1}, {6, false, 1}}});
    window.TypeOutput({"", {}});
    window.AppendOutputLine("n. 1. \x80");
    EXPECT_EQ(out.str(), "hi you\nn. 1. \xe2\x82\xac\n") << name;
  }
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
