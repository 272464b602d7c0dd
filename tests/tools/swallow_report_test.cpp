#include "tools/swallow_report.h"

#include <gtest/gtest.h>

#include "check_run.h"
#include "lexicon/tool_error.h"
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

CheckRun CheckWithWords(const std::string& data, const std::vector<std::string>& lists) {
  CheckOptions options = OptionsFor(data);
  options.wordLists = lists;
  return Check(options);
}

TEST(SwallowReport, NamesWhatEachTriggerCatchesMostFirst) {
  const std::string data = FixturePath("check/swallow.txt");
  const CheckRun run = CheckWithWords(data, {FixturePath("check/words.txt")});
  // "hi" itself is what its trigger is for, "hi's" is a possessive, "my" begins no trigger;
  // "Hindu" is typed lowercase, and the later trigger "Hip" as it is matched.
  const std::string expected =
      "what the triggers catch of 5 words typed alone (lowercase, possessives left out) and of "
      "the later triggers: 2 triggers catch 3 words, most first\n"
      "  " +
      data +
      ":7: \"hi\" catches 3 words (\"him\", \"hindu\", \"hippos\") and 2 later "
      "triggers (\"hippo\" at line 10, \"Hip\" at line 13)\n"
      "  " +
      data + ":16: \"my dog\" catches 1 later trigger (\"my dog died\" at line 19)\n";
  EXPECT_EQ(Tail(run.report, "what the triggers catch"), expected) << run.report;
}

TEST(SwallowReport, IsInformationNotAFinding) {
  TempDir dir;
  testing::WriteBytes(dir / "words.txt", "hidden\nhill\nhint\nhi\nhello\nhellos\n");
  const std::string data = FixturePath("check/clean.txt");
  const CheckRun run = CheckWithWords(data, {dir / "words.txt", FixturePath("check/words.txt")});
  EXPECT_EQ(run.exitCode, ExitSuccess) << run.report;
  // The lists are read as one; of six words only the shortest five are named.
  EXPECT_NE(run.report.find("  " + data +
                            ":7: \"hi\" catches 6 words (\"him\", \"hill\", "
                            "\"hint\", \"hindu\", \"hidden\", ...)\n"),
            std::string::npos)
      << run.report;
  EXPECT_NE(run.report.find("  " + data + ":1: \"hello\" catches 1 word (\"hellos\")\n"),
            std::string::npos)
      << run.report;
}

}  // namespace
}  // namespace olvin
