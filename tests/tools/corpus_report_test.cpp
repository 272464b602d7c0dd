#include "tools/corpus_report.h"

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
using testing::Tail;
using testing::TempDir;
using testing::WriteBytes;

CheckRun CheckCorpus(const std::string& corpus, std::vector<std::string> dictionaries) {
  CheckOptions options = OptionsFor(FixturePath("check/corpus-table.txt"), std::move(dictionaries));
  options.corpus = corpus;
  return Check(options);
}

TEST(CorpusReport, NamesWhatEachTriggerSwallowsAndTheIntentsThatFallThrough) {
  const std::string data = FixturePath("check/corpus-table.txt");
  const std::string corpus = FixturePath("check/corpus.tsv");
  const CheckRun run = CheckCorpus(corpus, {FixturePath("dictionary/small.txt")});
  // "hi" takes a long greeting, and a farewell and a thanks that most of its lines are not;
  // "hippo" catches a food and a pet line, and the tie goes to the intent first by name; "my dog"
  // takes bad news that "my dog died" does not begin, but not "my dog is cute" (the trigger is
  // more than a third of it) nor "my dog ate crêpes", whose "ê" is one character. "Hi" reaches
  // no trigger. Half of the thanks get a default reply, which is not more than half.
  const std::string expected =
      "corpus " + corpus +
      ": 22 lines of 9 intents; answered by a trigger 12, by a dictionary entry 2, by a fact "
      "command 1, by a default reply 7\n"
      "lines a trigger catches that are much longer than it (two words more, the trigger at most "
      "a third of the line) or of another intent than most of its lines: 3 triggers, 5 lines, "
      "most first\n"
      "  " +
      data + ":10: \"hi\" catches 5 lines, main intent greeting (3 of 5)\n" + "    " + corpus +
      ":5: \"hi there my friend\" (greeting): much longer\n" + "    " + corpus +
      ":7: \"hit the road\" (farewell): much longer, another intent\n" + "    " + corpus +
      ":9: \"hi thanks\" (thanks): another intent\n" + "  " + data +
      ":7: \"hippo\" catches 2 lines, main intent food (1 of 2)\n" + "    " + corpus +
      ":20: \"hippos are great\" (pet news): much longer, another intent\n" + "  " + data +
      ":16: \"my dog\" catches 4 lines, main intent pet news (3 of 4)\n" + "    " + corpus +
      ":15: \"my dog got hit by a car\" (bad news): much longer, another intent\n"
      "intents of which more than half the lines end in a default reply: 2 of 9\n"
      "  nonsense: 1 of 1 line (100.0%), such as \"zxqv\"\n"
      "  bad news: 4 of 6 lines (66.7%), such as \"my cat died\", \"my fish died\", \"my hamster "
      "died\"\n";
  EXPECT_EQ(Tail(run.report, "corpus "), expected) << run.report;
  // Information, not a finding.
  EXPECT_EQ(run.exitCode, ExitSuccess) << run.report;
}

TEST(CorpusReport, WithoutADictionaryEveryOtherLineGetsADefaultReply) {
  TempDir dir;
  WriteBytes(dir / "corpus.tsv", "question\twhat is a cat\r\nquestion\thi there\r\n");
  const CheckRun run = CheckCorpus(dir / "corpus.tsv", {});
  EXPECT_NE(run.report.find("corpus " + dir / "corpus.tsv" +
                            ": 2 lines of 1 intent; answered by a trigger 1, by a dictionary "
                            "entry 0, by a fact command 0, by a default reply 1 (no dictionary "
                            "given)\n"),
            std::string::npos)
      << run.report;
}

TEST(CorpusReport, MuchLongerIsTwoWordsMoreAndThriceTheTrigger) {
  struct Row {
    const char* trigger;
    const char* line;
    bool longer;
  };
  const Row rows[] = {
      {"ok", "ok a b", true},              // three times the trigger exactly
      {"ok", "ok ab", false},              // one word more
      {"ok", "ok  a", false},              // blanks make no word
      {"i feel", "i feel so sad", false},  // 13 characters, under three times 6
      {"i feel", "i feel so sad today", true},
      {"no", "nobody likes me", true},  // the trigger need not end a word
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MuchLongerThanTrigger(row.trigger, row.line), row.longer)
        << row.trigger << " / " << row.line;
  }
}

TEST(CorpusReport, AMalformedCorpusIsAnErrorNamingFileAndLine) {
  struct Row {
    const char* name;
    const char* text;
    const char* error;  // after "<path>"
  };
  const Row rows[] = {
      {"no tab", "greeting\thi\n\ngreeting hello\n",
       ":3: a corpus row is an intent, a tab and the line as typed"},
      {"no intent", "  \thello\n", ":1: a corpus row is an intent, a tab and the line as typed"},
      {"no line", "# note\ngreeting\t  \r\n",
       ":2: a corpus row is an intent, a tab and the line as typed"},
      {"only a header and notes", "# note\nIntent\tLine\n\n", ": the corpus has no rows"},
  };
  for (const Row& row : rows) {
    TempDir dir;
    WriteBytes(dir / "corpus.tsv", row.text);
    CheckOptions options = OptionsFor(FixturePath("check/clean.txt"));
    options.corpus = dir / "corpus.tsv";
    PosixFileSystem files;
    std::ostringstream report;
    try {
      RunCheckCommand(files, options, report);
      ADD_FAILURE() << row.name << ": no error";
    } catch (const ToolError& error) {
      EXPECT_EQ(error.what(), dir / "corpus.tsv" + row.error) << row.name;
    }
    EXPECT_EQ(report.str(), "") << row.name << ": the error comes before any report";
  }
}

}  // namespace
}  // namespace olvin
