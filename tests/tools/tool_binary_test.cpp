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
  int exitCode;
  std::string out;
  std::string errors;
};

// Runs olvin-data with arguments (already quoted for the shell) in dir.
Result RunTool(const TempDir& dir, const std::string& arguments, const std::string& input = "") {
  WriteBytes(dir.Path() / ".stdin", input);
  const std::string command = "cd '" + dir.Path().string() + "' && '" OLVIN_DATA_TOOL "' " +
                              arguments + " < .stdin > .stdout 2> .stderr";
  const int status = std::system(command.c_str());
  Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(dir.Path() / ".stdout"),
                ReadBytes(dir.Path() / ".stderr")};
  for (const char* name : {".stdin", ".stdout", ".stderr"})
    std::filesystem::remove(dir.Path() / name);
  return result;
}

TEST(ToolBinary, EveryCommandHasHelp) {
  TempDir dir;
  for (const char* command : {"", "wordnet", "encode-responses", "decode-responses",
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
       {"", "no-such-command", "encode-responses only-one", "wordnet a b c", "chat --seed many"}) {
    EXPECT_EQ(RunTool(dir, arguments).exitCode, 2) << arguments;
  }
}

TEST(ToolBinary, BuildsEnciphersAndDeciphersTheDictionary) {
  TempDir dir;
  const Result built = RunTool(dir, "wordnet '" + FixturePath("wordnet") + "' data2.txt");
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
  EXPECT_TRUE(Listing(dir.Path()).empty());
}

TEST(ToolBinary, CheckExitCodes) {
  TempDir dir;
  EXPECT_EQ(RunTool(dir, "check '" + FixturePath("check/clean.txt") + "'").exitCode, 0);
  EXPECT_EQ(RunTool(dir, "check '" + FixturePath("check/problems.txt") + "'").exitCode, 1);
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
  EXPECT_EQ(chat.out, "sleep well\ntea\nn. 1. a drink\n");
}

}  // namespace
}  // namespace olvin
