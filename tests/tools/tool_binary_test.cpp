// The built olvin-data, run as a data author runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "temp_dir.h"

namespace olvin {
namespace {

using testing::FixturePath;
using testing::Listing;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

struct Result {
  // -1 when the run did not exit normally, such as when a signal ended it; no test here expects
  // that value, so such a run fails its check.
  int exitCode;
  std::string out;
  std::string errors;
};

// Runs olvin-data with arguments (already quoted for the shell) in dir.
Result RunTool(const TempDir& dir, const std::string& arguments, const std::string& input = "") {
  // Input is written even when empty, so that < always has a file to open and a command that reads
  // input meets its end instead of waiting on the terminal.
  WriteBytes(dir.Path() / ".stdin", input);
  // The cd comes first so that relative names, in the arguments and in the redirections, resolve
  // inside dir. OLVIN_DATA_TOOL is a string literal joined at compile time; the single quotes keep
  // a path with blanks in one piece.
  const std::string command = "cd '" + dir.Path().string() + "' && '" OLVIN_DATA_TOOL "' " +
                              arguments + " < .stdin > .stdout 2> .stderr";
  const int status = std::system(command.c_str());
  // system() gives a wait status, not an exit code: exit code 2 must be taken out with
  // WEXITSTATUS, and only after WIFEXITED says there is one.
  Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(dir.Path() / ".stdout"),
                ReadBytes(dir.Path() / ".stderr")};
  // The helper files go once they are read, so a test that lists dir sees only what it or the tool
  // put there.
  for (const char* name : {".stdin", ".stdout", ".stderr"})
    std::filesystem::remove(dir.Path() / name);
  return result;
}

TEST(ToolBinary, EveryCommandHasHelp) {
  TempDir dir;
  // The empty name runs plain --help, the help of the tool itself.
  for (const char* command :
       {"", "wordnet", "dictd", "merge", "encode-responses", "decode-responses",
        "encode-dictionary", "decode-dictionary", "check", "chat"}) {
    const Result result = RunTool(dir, std::string(command) + " --help");
    EXPECT_EQ(result.exitCode, 0) << command;
    EXPECT_NE(result.out.find("Usage"), std::string::npos) << command << ": " << result.out;
  }
  EXPECT_NE(RunTool(dir, "check --help").out.find("1 when something was found"), std::string::npos);
}

TEST(ToolBinary, WrongUsageIsAnError) {
  TempDir dir;
  for (const char* arguments :
       {"", "no-such-command", "encode-responses only-one", "wordnet a b c", "chat --seed many",
        "chat --pause-step -1", "chat --pause-step nan", "chat --pause-step 11"}) {
    EXPECT_EQ(RunTool(dir, arguments).exitCode, 2) << arguments;
  }
}

TEST(ToolBinary, BuildsEnciphersAndDeciphersTheDictionary) {
  TempDir dir;
  const Result built = RunTool(dir, "wordnet '" + FixturePath("wordnet") + "' data2.txt");
  // ASSERT ends the test here, since the later steps read data2.txt and would only add failures
  // that follow from this one.
  ASSERT_EQ(built.exitCode, 0) << built.errors;
  EXPECT_NE(built.out.find("entries:"), std::string::npos) << built.out;
  ASSERT_EQ(RunTool(dir, "encode-dictionary data2.txt data2.dat").exitCode, 0);
  ASSERT_EQ(RunTool(dir, "decode-dictionary data2.dat back.txt").exitCode, 0);
  EXPECT_EQ(ReadBytes(dir.Path() / "back.txt"), ReadBytes(dir.Path() / "data2.txt"));
  EXPECT_NE(ReadBytes(dir.Path() / "data2.txt").find("\r\nmice\r\nplural of mouse\r\n"),
            std::string::npos);
}

TEST(ToolBinary, FailuresNameTheFileAndLeaveNoOutput) {
  TempDir dir;
  const Result wordnet = RunTool(dir, "wordnet no-such-dir out.txt");
  EXPECT_EQ(wordnet.exitCode, 2);
  EXPECT_EQ(wordnet.errors, "olvin-data: no-such-dir/data.noun: No such file or directory\n");
  const Result encode = RunTool(dir, "encode-responses missing.txt data.dat");
  EXPECT_EQ(encode.exitCode, 2);
  EXPECT_EQ(encode.errors, "olvin-data: missing.txt: No such file or directory\n");
  // The helper files are gone by now, so an empty listing shows that neither failed run left a
  // partial out.txt or data.dat.
  EXPECT_TRUE(Listing(dir.Path()).empty());
}

TEST(ToolBinary, BuildsADictdDictionaryAndMergesItAfterWordNet) {
  TempDir dir;
  for (const char* name : {"tiny.index", "tiny.dict"}) {
    // dictd is given the base name tiny and finds its files by it, so the pair is copied under one
    // name into the directory.
    WriteBytes(dir.Path() / name, ReadBytes(FixturePath(std::string("../lexicon/dictd/") + name)));
  }
  WriteBytes(dir.Path() / "words", "glimmer\nglimmering\ncat\n");
  ASSERT_EQ(RunTool(dir, "wordnet '" + FixturePath("wordnet") + "' wordnet.txt").exitCode, 0);
  const Result dictd = RunTool(dir, "dictd --markup gcide --words words tiny tiny.txt");
  ASSERT_EQ(dictd.exitCode, 0) << dictd.errors;
  EXPECT_NE(dictd.out.find("entries headed by a form:       1"), std::string::npos) << dictd.out;
  // Quoted whole, because the label before = holds a blank; the label comes back as the line (Tiny
  // Test) that closes the entry.
  const Result merge = RunTool(dir, "merge data2.txt WordNet=wordnet.txt 'Tiny Test=tiny.txt'");
  ASSERT_EQ(merge.exitCode, 0) << merge.errors;
  EXPECT_NE(merge.out.find("passed"), std::string::npos) << merge.out;
  const std::string merged = ReadBytes(dir.Path() / "data2.txt");
  EXPECT_NE(merged.find("\r\nglimmering\r\npresent participle of glimmer\r\nv. 1. To shine "
                        "faintly; to flicker. \"The lamp glimmered all night.\"\r\n(Tiny Test)"
                        "\r\n~~~\r\n"),
            std::string::npos);
  EXPECT_NE(merged.find("\r\ncat\r\nn. 1. feline mammal"), std::string::npos);
  EXPECT_NE(merged.find("\r\n(WordNet)\r\n~~~\r\n"), std::string::npos);
  const Result aliased = RunTool(dir, "merge --aliases question q.txt WordNet=wordnet.txt");
  ASSERT_EQ(aliased.exitCode, 0) << aliased.errors;
  EXPECT_NE(aliased.out.find("query aliases (question):"), std::string::npos) << aliased.out;
  EXPECT_NE(ReadBytes(dir.Path() / "q.txt").find("~~~\r\ncat?\r\ncat\r\nn. 1. feline mammal"),
            std::string::npos);

  // Each pair is the arguments and the whole of standard error. All name out.txt as output, so the
  // single check after the loop covers each of them.
  const std::pair<const char*, const char*> failures[] = {
      {"dictd missing out.txt", "olvin-data: missing.index: No such file or directory\n"},
      {"dictd --markup html tiny out.txt",
       "olvin-data: unknown markup \"html\" (gcide or plain)\n"},
      {"merge out.txt tiny.txt", "olvin-data: \"tiny.txt\": a source is LABEL=FILE\n"},
      {"merge out.txt A=tiny.index",
       "olvin-data: tiny.index:5: the last entry has no \"~~~\" line\n"},
      {"merge --aliases all out.txt WordNet=wordnet.txt",
       "olvin-data: \"all\": the aliases are none, both, question, words or common:N\n"},
  };
  for (const auto& [arguments, message] : failures) {
    const Result failed = RunTool(dir, arguments);
    EXPECT_EQ(failed.exitCode, 2) << arguments;
    EXPECT_EQ(failed.errors, message) << arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.txt"));
}

TEST(ToolBinary, CheckExitCodes) {
  TempDir dir;
  EXPECT_EQ(RunTool(dir, "check '" + FixturePath("check/clean.txt") + "'").exitCode, 0);
  EXPECT_EQ(RunTool(dir, "check '" + FixturePath("check/problems.txt") + "'").exitCode, 1);
  // With no file named, check falls back to data.txt, which a fresh directory lacks.
  const Result missing = RunTool(dir, "check");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.errors, "olvin-data: data.txt: No such file or directory\n");
}

TEST(ToolBinary, ChatsOverTheFilesOfItsDirectory) {
  TempDir dir;
  WriteBytes(dir.Path() / "data.txt", ReadBytes(FixturePath("check/clean.txt")));
  WriteBytes(dir.Path() / "data2.txt", ReadBytes(FixturePath("dictionary/small.txt")));
  const Result chat = RunTool(dir, "chat --instant --seed 3", "good night\ndefine tea\n");
  EXPECT_EQ(chat.exitCode, 0) << chat.errors;
  // The exact match also shows that no prompt or echo is printed, and that the chat ends at the
  // end of input without /quit.
  EXPECT_EQ(chat.out, "sleep well\ntea\nn. 1. a drink\n");
}

}  // namespace
}  // namespace olvin
