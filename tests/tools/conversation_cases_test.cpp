#include "tools/conversation_cases.h"

#include <gtest/gtest.h>

#include <sstream>

#include "check_run.h"
#include "lexicon/tool_error.h"
#include "platform/posix_file_system.h"
#include "temp_dir.h"
#include "tools/check_command.h"
#include "tools/exit_codes.h"

namespace olvin {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::FixturePath;
using testing::OptionsFor;
using testing::TempDir;
using testing::WriteBytes;

// A check of check/clean.txt with small.txt and the given cases.
CheckRun CheckCases(const std::string& cases) {
  CheckOptions options =
      OptionsFor(FixturePath("check/clean.txt"), {FixturePath("dictionary/small.txt")});
  options.cases = cases;
  return Check(options);
}

// The report's lines that begin with prefix, in order.
std::vector<std::string> LinesStartingWith(const std::string& report, const std::string& prefix) {
  // Given the path of the cases file as prefix, this picks out both the failing cases and the
  // closing count, and drops what the check says about the response file itself.
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

TEST(ConversationCases, EachFailingCaseNamesItsLineAndWhatAnswersIt) {
  const std::string data = FixturePath("check/clean.txt");
  const std::string cases = FixturePath("check/cases.txt");
  const CheckRun run = CheckCases(cases);
  EXPECT_EQ(run.exitCode, ExitFindings);
  // Lines 2 to 11 hold: a trigger that begins a longer word, blanks a turn trims, the dictionary
  // ignoring case, a phrase, a fact command, a capital that reaches no trigger, an input holding
  // " => ", and blanks before a bare word, which the lookup keeps.
  const std::vector<std::string> expected = {
      cases + ":14: \"hibiscus\" expects a dictionary entry, but trigger \"hi\" (" + data +
          ":7) answers it",
      cases + ":15: \"good night\" expects trigger \"hello\" (" + data + ":1), but trigger " +
          "\"good night\" (" + data + ":10) answers it",
      cases + ":16: \"tea\" expects a default reply, but the dictionary entry \"tea\" answers it",
      cases + ":17: \"zebra\" expects a dictionary entry, but a default reply answers it",
      cases + ":18: \"cat\" expects a fact command's random entry, but the dictionary entry " +
          "\"cat\" answers it",
      cases + ":19: \"educate me\" expects trigger \"goodbye\" (no row of " + data +
          " has it), but a fact command's random entry answers it",
      cases + ": 16 cases, 6 failing",
  };
  EXPECT_EQ(LinesStartingWith(run.report, cases), expected) << run.report;
}

TEST(ConversationCases, CasesThatAllHoldLeaveTheCheckClean) {
  TempDir dir;
  // The right-hand side names the trigger, not the reply: "hi there" is answered by "hi" because a
  // trigger matches the beginning of an input.
  WriteBytes(dir / "cases.txt", "hello => hello\nhi there => hi\ncat => entry\nzebra => default\n");
  const CheckRun run = CheckCases(dir / "cases.txt");
  EXPECT_EQ(run.exitCode, ExitSuccess) << run.report;
  // The slash binds tighter than the plus, so the path is built first and the text is then
  // appended to it.
  EXPECT_NE(run.report.find(dir / "cases.txt" + ": 4 cases, 0 failing\n"), std::string::npos)
      << run.report;
}

TEST(ConversationCases, AMalformedCaseIsAnErrorNamingFileAndLine) {
  struct Row {
    const char* name;
    const char* text;
    bool withDictionary;
    const char* error;  // after "<path>:"
  };
  const Row rows[] = {
      {"no separator", "hello => hello\n\nhello -> hello\n", true,
       "3: a case is written INPUT => EXPECTED, and this line has no \" => \""},
      {"separator without blanks", "# note\nhello=>hello\n", true,
       "2: a case is written INPUT => EXPECTED, and this line has no \" => \""},
      {"nothing expected", "hello =>   \r\n", true,
       "1: nothing is expected after \" => \": a trigger, entry, default or fact"},
      {"entry without a dictionary", "hello => hello\ncat => entry\n", false,
       "2: an entry or default case needs the dictionary: give it with --dictionary FILE"},
      {"default without a dictionary", "Hello => default\n", false,
       "1: an entry or default case needs the dictionary: give it with --dictionary FILE"},
  };
  for (const Row& row : rows) {
    TempDir dir;
    WriteBytes(dir / "cases.txt", row.text);
    CheckOptions options = OptionsFor(FixturePath("check/clean.txt"));
    options.cases = dir / "cases.txt";
    if (row.withDictionary) options.dictionaries = {FixturePath("dictionary/small.txt")};
    PosixFileSystem files;
    // The command is called directly because Check keeps its stream to itself, and the text would
    // be lost when the error is thrown. Here the stream outlives the exception and can be shown to
    // be empty.
    std::ostringstream report;
    try {
      RunCheckCommand(files, options, report);
      ADD_FAILURE() << row.name << ": no error";
    } catch (const ToolError& error) {
      EXPECT_EQ(error.what(), dir / "cases.txt" + ":" + row.error) << row.name;
    }
    EXPECT_EQ(report.str(), "") << row.name << ": the error comes before any report";
  }
}

TEST(ConversationCases, TheDictionariesAreReadInOrderAsOne) {
  TempDir dir;
  // The first file's entry for "tea" wins; its last entry lacks the end line and the line break,
  // yet the next file's "cat" still opens an entry of its own.
  WriteBytes(dir / "first.txt",
             "Tea\r\nn. 1. our own tea\r\n~~~\r\nzebra\r\nn. 1. a striped horse");
  // The first case is meant to fail: its message quotes the headword that answered, and the
  // spelling "Tea" instead of "tea" tells which file won.
  WriteBytes(dir / "cases.txt", "tea => default\nzebra => entry\ncat => entry\n");
  // The order of this list decides which file's entry wins for a headword that both contain.
  CheckOptions options = OptionsFor(FixturePath("check/clean.txt"),
                                    {dir / "first.txt", FixturePath("dictionary/small.txt")});
  options.cases = dir / "cases.txt";
  const CheckRun run = Check(options);
  const std::vector<std::string> expected = {
      dir / "cases.txt" +
          ":1: \"tea\" expects a default reply, but the dictionary entry \"Tea\" answers it",
      dir / "cases.txt" + ": 3 cases, 1 failing",
  };
  EXPECT_EQ(LinesStartingWith(run.report, dir / "cases.txt"), expected) << run.report;
  // small.txt's five headwords, "tea" counted once per file.
  EXPECT_NE(run.report.find("headwords in the dictionary: 7\n"), std::string::npos) << run.report;
}

}  // namespace
}  // namespace olvin
