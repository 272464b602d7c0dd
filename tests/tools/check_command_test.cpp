/*
 * Tests the check of response files at two levels. LintFile runs the lint alone and gives the
 * findings with their lines and kinds, while Check runs the whole command and gives its exit code
 * and report. Fixture files cover the findings and the figures, and files written to a temporary
 * directory cover sizes and bad input. The last two tests hold the project's own data files to
 * rules that the check relies on.
 */
#include "tools/check_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "check_run.h"
#include "lexicon/tool_error.h"
#include "platform/posix_file_system.h"
#include "platform/text.h"
#include "temp_dir.h"
#include "tools/exit_codes.h"
#include "tools/response_lint.h"
#include "tools/response_source.h"

namespace olvin {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::FixturePath;
using testing::OptionsFor;
using testing::TempDir;
using testing::WriteBytes;

// The table is filled from the same lines that the lint reads, so a finding's line number refers
// to the file as read. Reading errors pass on to the caller.
std::vector<Finding> LintFile(const std::string& path) {
  PosixFileSystem files;
  const std::vector<std::string> lines = ReadResponseLines(files, path);
  ResponseTable table;
  FillFromLines(table, lines);
  return LintResponses(lines, table);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Findings are compared by index, so their order counts too: they must come in rising line order.
TEST(Check, FindsEveryProblemAtItsLine) {
  const std::pair<std::size_t, FindingKind> expected[] = {
      {1, FindingKind::EmptyDefaultReplies},  // three of the five default-reply cells
      {8, FindingKind::ShadowedTrigger},      // "hippo" after "hi"
      {11, FindingKind::SwallowingTrigger},   // "what" takes "what is a ..."
      {14, FindingKind::SwallowingTrigger},   // "Educate" takes "educate me"
      {17, FindingKind::NoReplies},           // "lonely"
      {19, FindingKind::Utf8Bytes},           // "café" in UTF-8
      {48, FindingKind::DroppedLines},        // the 27th line of the group at line 22
      {51, FindingKind::NeverConsulted},      // after the empty lines 49 and 50
  };
  const std::vector<Finding> findings = LintFile(FixturePath("check/problems.txt"));
  // Must stop the test on a mismatch, since the loop indexes expected by the number of findings.
  ASSERT_EQ(findings.size(), std::size(expected));
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].line, expected[i].first) << findings[i].message;
    EXPECT_EQ(findings[i].kind, expected[i].second) << findings[i].message;
  }
}

TEST(Check, MessagesSayWhatIsWrong) {
  const CheckRun run = Check(OptionsFor(FixturePath("check/problems.txt")));
  EXPECT_EQ(run.exitCode, ExitFindings);
  const std::string prefix = FixturePath("check/problems.txt");
  for (const std::string& part : {
           // Triggers match the start of the input: whatever begins with "hippo" also begins with
           // "hi", and the earlier trigger wins.
           prefix + ":8: trigger \"hippo\" can never match: the earlier trigger \"hi\" at line 5",
           prefix + ":11: trigger \"what\" takes every input that begins with \"what is a \"",
           prefix + ":14: trigger \"Educate\" takes every input that begins with \"educate me\"",
           prefix + ":19: the bytes C3 A9 look like UTF-8",
           prefix + ":48: a group holds at most 26 lines (a trigger and 25 replies): lines 48-48 "
                    "of the group at line 22 are dropped",
           prefix + ":51: this group and every group after it (1 in all) are never consulted: "
                    "the second empty line in a row, at line 50",
           prefix + ":1: the first group fills 3 of the five default-reply cells",
           prefix + ": 8 findings",
       }) {
    // The whole report is printed on failure, because a missing part alone does not show what was
    // written instead.
    EXPECT_TRUE(Contains(run.report, part)) << part << "\n" << run.report;
  }
}

TEST(Check, ACleanFileWithFigures) {
  const CheckRun plain = Check(OptionsFor(FixturePath("check/clean.txt")));
  EXPECT_EQ(plain.exitCode, ExitSuccess) << plain.report;
  for (const char* part :
       {": 0 findings", "lines: 11", "rows in use: 3", "replies: 6",
        "answered by a trigger 1, by a dictionary entry 0, by a default reply 2"}) {
    EXPECT_TRUE(Contains(plain.report, part)) << part << "\n" << plain.report;
  }

  // The dictionary takes one input over from the default replies, so the counts go from 1, 0, 2 to
  // 1, 1, 1 and still add up to 3. Headwords hidden by a trigger are listed in the report but
  // leave the exit code at success.
  const CheckRun withDictionary =
      Check(OptionsFor(FixturePath("check/clean.txt"), {FixturePath("dictionary/small.txt")}));
  EXPECT_EQ(withDictionary.exitCode, ExitSuccess);
  for (const std::string& part : {
           std::string("answered by a trigger 1, by a dictionary entry 1, by a default reply 1"),
           std::string("headwords in the dictionary: 5"),
           FixturePath("check/clean.txt") + ":7: \"hi\" hides 2 (\"hibiscus\", \"hiccup\")",
       }) {
    EXPECT_TRUE(Contains(withDictionary.report, part)) << part << "\n" << withDictionary.report;
  }
}

// Each set of three counts must add up to the 4 short answers: 2 + 0 + 2 as listed and 0 + 0 + 4
// with a capital first letter. With a dictionary they become 2 + 1 + 1 and 0 + 1 + 3.
TEST(Check, CountsTheShortAnswersThatReachATriggerAfterAQuestion) {
  CheckOptions options = OptionsFor(FixturePath("check/questions.txt"));
  options.followUps = FixturePath("check/short-answers.txt");
  const CheckRun plain = Check(options);
  EXPECT_EQ(plain.exitCode, ExitSuccess) << plain.report;
  // The note and the empty line are not answers; "tea" and "what" find no trigger, and
  // capitalised, "And you" and "Yes please" find none either.
  for (const std::string& part : {
           "replies that end with a question mark: 5; after each, of 4 short answers (" +
               options.followUps.value() +
               "): 2 reach a trigger, 0 a dictionary entry, 2 a default reply (no dictionary "
               "given)",
           std::string("  the same answers with a capital first letter: 0 reach a trigger, 0 a "
                       "dictionary entry, 4 a default reply"),
           std::string("  short answers that reach no trigger: \"tea\", \"what\"\n"),
       }) {
    EXPECT_TRUE(Contains(plain.report, part)) << part << "\n" << plain.report;
  }

  options.dictionaries = {FixturePath("dictionary/small.txt")};
  const CheckRun withDictionary = Check(options);
  // The newline at the end of this part proves that the note about a missing dictionary is gone.
  for (const char* part : {"2 reach a trigger, 1 a dictionary entry, 1 a default reply\n",
                           "capital first letter: 0 reach a trigger, 1 a dictionary entry, 3 a "
                           "default reply"}) {
    EXPECT_TRUE(Contains(withDictionary.report, part)) << part << "\n" << withDictionary.report;
  }
}

TEST(Check, RowsPastTheTableAreReportedEach) {
  TempDir dir;
  std::string text;
  char trigger[16];
  for (int group = 0; group < 20003; ++group) {
    // Five digits give all triggers the same length, so none is the beginning of another and none
    // shadows another.
    std::snprintf(trigger, sizeof trigger, "t%05d", group);
    text += std::string(trigger) + "\r\nreply\r\n\r\n";
  }
  WriteBytes(dir / "data.txt", text);
  const std::vector<Finding> findings = LintFile(dir / "data.txt");
  const std::vector<std::size_t> dropped = {60004, 60007};  // groups in rows 20001 and 20002
  std::vector<std::size_t> lines;
  for (const Finding& f : findings) {
    // Other kinds of finding are left out of the comparison, which concerns dropped groups only.
    if (f.kind == FindingKind::DroppedLines) lines.push_back(f.line);
  }
  EXPECT_EQ(lines, dropped);
}

TEST(Check, ReportsRowZeroEmptyAfterALeadingEmptyLine) {
  TempDir dir;
  // The leading empty line closes the first group before it has a line, so "hello" and "hi" land
  // in the next row and row 0 stays empty.
  WriteBytes(dir / "data.txt", "\nhello\nhi\n");
  const std::vector<Finding> findings = LintFile(dir / "data.txt");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::EmptyDefaultReplies);
  EXPECT_TRUE(Contains(findings[0].message, "fills 0 of the five")) << findings[0].message;
}

// Every file the check reads, missing, ends the check with an error that begins with its name.
TEST(Check, AMissingFileOfAnyOptionIsNamed) {
  TempDir dir;
  const std::string missing = dir / "missing.txt";
  const std::string small = FixturePath("dictionary/small.txt");
  const std::pair<const char*, std::function<void(CheckOptions&)>> options[] = {
      {"FILE", [&](CheckOptions& o) { o.path = missing; }},
      {"--dictionary",
       [&](CheckOptions& o) {
         // An existing file comes first, so the error must name the file that failed and not
         // simply the first in the list.
         o.dictionaries = {small, missing};
       }},
      {"--follow-ups", [&](CheckOptions& o) { o.followUps = missing; }},
      {"--cases", [&](CheckOptions& o) { o.cases = missing; }},
      {"--words",
       [&](CheckOptions& o) {
         o.wordLists = {FixturePath("check/words.txt"), missing};
       }},
  };
  for (const auto& [name, set] : options) {
    // Fresh options on each pass keep exactly one file missing at a time.
    CheckOptions checked = OptionsFor(FixturePath("check/clean.txt"));
    set(checked);
    try {
      Check(checked);
      ADD_FAILURE() << name << ": no error";
    } catch (const ToolError& error) {
      // rfind with position 0 can match only at the start, so this tests that the message begins
      // with the file's name.
      EXPECT_EQ(std::string(error.what()).rfind(missing + ": ", 0), 0u)
          << name << ": " << error.what();
    }
  }
}

TEST(Check, BadInputIsAnErrorNamingTheFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  WriteBytes(dir / "binary", std::string("\x00\xff\xfe\x1b\x7f", 5));
  WriteBytes(dir / "empty", "");
  try {
    Check(OptionsFor(dir / "folder"));
    ADD_FAILURE() << "a directory is an error";
  } catch (const ToolError& error) {
    // The operator only joins text, so dir / "folder: " gives the directory's path followed by a
    // colon and a space, the expected start of the message.
    EXPECT_EQ(std::string(error.what()).rfind(dir / "folder: ", 0), 0u) << error.what();
  }
  // An empty or binary file is read like any other: an empty row 0 is worth a finding.
  for (const std::string& path : {dir / "empty", dir / "binary"}) {
    const CheckRun run = Check(OptionsFor(path));
    EXPECT_EQ(run.exitCode, ExitFindings) << path;
  }
}

// The check types each answer as listed and once more with a capital first letter, so the list
// holds each answer once, in lowercase.
TEST(Check, TheShortAnswersAreLowercaseAndListedOnce) {
  const std::string path = std::string(OLVIN_SOURCE_DATA) + "/short-answers.txt";
  // Checked first, so that a missing data file fails with its path instead of an error from the
  // reader.
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  PosixFileSystem files;
  std::set<std::string> seen;
  for (const std::string& answer : ReadResponseLines(files, path)) {
    // Empty lines and notes that begin with # are not answers and may repeat or hold capitals.
    if (answer.empty() || answer.starts_with('#')) continue;
    EXPECT_EQ(answer, LowerAscii(answer));
    // insert returns false in second when the answer is already in the set.
    EXPECT_TRUE(seen.insert(answer).second) << "listed twice: " << answer;
  }
  // Without this, a file with nothing but notes would pass, as the loop would have checked
  // nothing.
  EXPECT_FALSE(seen.empty());
}

// Only these two kinds fail the test; the table may have findings of other kinds.
TEST(Check, TheConversationTableHasNoShadowedOrSwallowingTrigger) {
  const std::string path = std::string(OLVIN_SOURCE_DATA) + "/data.txt";
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  for (const Finding& finding : LintFile(path)) {
    EXPECT_NE(finding.kind, FindingKind::ShadowedTrigger)
        << finding.line << ": " << finding.message;
    EXPECT_NE(finding.kind, FindingKind::SwallowingTrigger)
        << finding.line << ": " << finding.message;
  }
}

}  // namespace
}  // namespace olvin
