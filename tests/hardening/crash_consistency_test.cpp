// Start-ups killed outright (SIGKILL, so no destructor or handler runs) at every file operation of
// a first start that builds "data2.dat", of one that builds both files from their sources, and of
// a start that rebuilds "data.dat"; then the start that recovers is killed in its turn. Reads and
// writes pass through in small slices, each a point to be killed at, so the kills fall all
// through the bytes of every file as well as between the steps. After each kill "data2.txt" is
// unchanged unless a "data2.dat" that deciphers back to it is there, "data.dat" is the old file or
// the whole new one, and the next start succeeds, answers, keeps a "data2.txt" that it finds
// beside a whole "data2.dat", and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "built_data_files.h"
#include "counting_window.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/posix_file_system.h"
#include "startup/startup.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

using Names = std::set<std::string>;

// Every file operation, and every slice of a read or a write, is one step; the process kills
// itself when it is about to take step killAt (never when killAt is 0).
class KillingFileSystem final : public FileSystem {
 public:
  static constexpr std::size_t Slice = 32;

  KillingFileSystem(FileSystem& real, long killAt) : real_(real), killAt_(killAt) {}
  long Steps() const { return steps_; }

  bool FileExists(const std::string& path) override {
    Step();
    return real_.FileExists(path);
  }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    Step();
    return std::make_unique<Readable>(*this, real_.OpenRead(path));
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    Step();
    return std::make_unique<Writable>(*this, real_.Create(path));
  }
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    Step();
    return std::make_unique<Writable>(*this, real_.CreateUnique(prefix, path));
  }
  int RemoveUniques(const std::string& prefix) override {
    Step();
    return real_.RemoveUniques(prefix);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Step();
    real_.Rename(from, to);
  }
  bool Remove(const std::string& path) override {
    Step();
    return real_.Remove(path);
  }

 private:
  class Readable final : public ReadableFile {
   public:
    Readable(KillingFileSystem& owner, std::unique_ptr<ReadableFile> file)
        : owner_(owner), file_(std::move(file)) {}
    std::uint64_t Size() const override { return file_->Size(); }
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
      std::size_t delivered = 0;
      while (delivered < count) {
        owner_.Step();
        const std::size_t asked = std::min(Slice, count - delivered);
        const std::size_t got = file_->Read(buffer + delivered, asked);
        delivered += got;
        if (got < asked) break;
      }
      return delivered;
    }

   private:
    KillingFileSystem& owner_;
    std::unique_ptr<ReadableFile> file_;
  };

  class Writable final : public WritableFile {
   public:
    Writable(KillingFileSystem& owner, std::unique_ptr<WritableFile> file)
        : owner_(owner), file_(std::move(file)) {}
    void Write(const std::uint8_t* data, std::size_t count) override {
      for (std::size_t done = 0; done < count; done += Slice) {
        owner_.Step();
        file_->Write(data + done, std::min(Slice, count - done));
      }
    }
    // A kill loses nothing the kernel already holds, so the forcing onto the disk, which only a
    // power cut would need, is left out: it would cost most of the test's time.
    void Sync() override { owner_.Step(); }
    void Close() override {
      owner_.Step();
      file_->Close();
    }

   private:
    KillingFileSystem& owner_;
    std::unique_ptr<WritableFile> file_;
  };

  void Step() {
    if (++steps_ == killAt_) ::raise(SIGKILL);
  }

  FileSystem& real_;
  long killAt_;
  long steps_ = 0;
};

// A few thousand bytes each, so the slices give some hundred points to kill at per start.
std::string Dictionary() {
  std::string text;
  for (int entry = 0; entry < 60; ++entry) {
    text += "Word" + std::to_string(entry) + "\r\nThe meaning of word " + std::to_string(entry) +
            ".\r\n~~~\r\n";
  }
  return text;
}

std::string Responses(const std::string& trigger) {
  std::string text = "Default reply.\r\n\r\n";
  for (int row = 1; row <= 40; ++row) {
    text += trigger + std::to_string(row) + "\r\nReply " + std::to_string(row) + " to " + trigger +
            ".\r\n\r\n";
  }
  return text;
}

const std::string DictionaryText = Dictionary();
const std::string OldResponses = Responses("old");
const std::string NewResponses = Responses("new");
// A copy a person made by hand; no start may take it for a temporary of its own.
const std::string Bystander = "data.dat.original";

const std::string OldDataDat = BuiltDataDat(OldResponses);
const std::string NewDataDat = BuiltDataDat(NewResponses);
const std::string Data2Dat = BuiltData2Dat(DictionaryText);

bool IsTemporary(const std::string& name) {
  return name.find(".olvin-tmp-") != std::string::npos;
}

// The kind of state a kill left: the names, a temporary's random part left out, and whether a
// temporary holds anything yet. Kills that leave the same kind of state lead the next start
// along the same path.
std::string KindOfState(const TemporaryDirectory& dir) {
  std::string kind;
  for (const std::string& name : dir.Names()) {
    const auto at = name.find(".olvin-tmp-");
    if (at == std::string::npos) {
      kind += name + "; ";
    } else {
      kind +=
          name.substr(0, at) + (dir.Read(name).empty() ? " temporary, empty; " : " temporary; ");
    }
  }
  return kind;
}

Names WithoutTemporaries(const Names& names) {
  Names kept;
  std::ranges::copy_if(names, std::inserter(kept, kept.end()),
                       [](const std::string& name) { return !IsTemporary(name); });
  return kept;
}

std::string Deciphered(const TemporaryDirectory& dir) {
  PosixFileSystem files;
  return DecipherDictionaryFile(files, dir / "data2.dat");
}

// Whatever the kill: "data2.txt" is untouched, or gone only behind a "data2.dat" that deciphers
// back to it; a "data2.dat" is there only whole; nothing but a temporary is added.
void CheckDictionaryFiles(const TemporaryDirectory& dir, const Names& allowed,
                          const std::string& where) {
  if (dir.Has("data2.txt")) {
    EXPECT_EQ(dir.Read("data2.txt"), DictionaryText) << where;
  }
  if (dir.Has("data2.dat")) {
    EXPECT_EQ(Deciphered(dir), DictionaryText) << where;
  } else {
    EXPECT_TRUE(dir.Has("data2.txt")) << where << ": neither dictionary file is left";
  }
  EXPECT_EQ(dir.Read(Bystander), "kept") << where;
  EXPECT_TRUE(std::ranges::includes(allowed, WithoutTemporaries(dir.Names())))
      << where << ": a file that no start writes";
}

// One kind of start: the files before it, what a kill may leave, and what the next start must give.
struct Scenario {
  const char* name;
  std::function<void(const TemporaryDirectory&)> prepare;
  Names allowed;  // the names a kill may leave, besides temporaries
  // "data.dat" after a kill: the old one, or the new one whole, or none yet.
  std::vector<std::string> dataDatAfterKill;
  std::string dataDatAfterNextStart;
  // The names after the next start, besides a "data2.txt" that a whole "data2.dat" kept.
  Names namesAfterNextStart;
  std::string trigger;  // a line that the table loaded by the next start answers
  std::string reply;
};

const Scenario FirstStart{
    "first start",
    [](const TemporaryDirectory& dir) {
      dir.Write("data.dat", OldDataDat);
      dir.Write("data2.txt", DictionaryText);
      dir.Write(Bystander, "kept");
    },
    {"data.dat", "data2.dat", "data2.txt", Bystander},
    {OldDataDat},
    OldDataDat,
    {"data.dat", "data2.dat", Bystander},
    "old7",
    "Reply 7 to old.",
};

const Scenario FromBothSources{
    "first start from both sources",
    [](const TemporaryDirectory& dir) {
      dir.Write("data.txt", NewResponses);
      dir.Write("data2.txt", DictionaryText);
      dir.Write(Bystander, "kept");
    },
    {"data.txt", "data.dat", "data2.dat", "data2.txt", Bystander},
    {"", NewDataDat},
    NewDataDat,
    {"data.txt", "data.dat", "data2.dat", Bystander},
    "new7",
    "Reply 7 to new.",
};

// The deciphered dictionary is never written to disk: no "data2.txt" may appear.
const Scenario Rebuild{
    "rebuild of data.dat",
    [](const TemporaryDirectory& dir) {
      dir.Write("data.txt", NewResponses);
      dir.Write("data.dat", OldDataDat);
      dir.Write("data2.dat", Data2Dat);
      dir.Write(Bystander, "kept");
    },
    {"data.txt", "data.dat", "data2.dat", Bystander},
    {OldDataDat, NewDataDat},
    NewDataDat,
    {"data.txt", "data.dat", "data2.dat", Bystander},
    "new7",
    "Reply 7 to new.",
};

void CheckAfterKill(const Scenario& scenario, const TemporaryDirectory& dir,
                    const std::string& where) {
  CheckDictionaryFiles(dir, scenario.allowed, where);
  if (dir.Has("data.txt")) {
    EXPECT_EQ(dir.Read("data.txt"), NewResponses) << where;
  }
  const std::string dataDat = dir.Has("data.dat") ? dir.Read("data.dat") : "";
  EXPECT_TRUE(std::ranges::find(scenario.dataDatAfterKill, dataDat) !=
              scenario.dataDatAfterKill.end())
      << where << ": data.dat is neither the old nor a whole new one";
}

// Runs a start in a child process on the killing file system; gives how the child ended.
int StartInChild(const TemporaryDirectory& dir, long killAt) {
  const pid_t child = ::fork();
  if (child == 0) {
    PosixFileSystem real;
    KillingFileSystem files(real, killAt);
    ResponseTable table;
    DictionaryList list;
    try {
      RunStartupSequence(dir.Path(), table, list, files);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

bool Killed(int status) {
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

long StepsOfWholeStart(const Scenario& scenario) {
  TemporaryDirectory dir;
  scenario.prepare(dir);
  PosixFileSystem real;
  KillingFileSystem files(real, 0);
  ResponseTable table;
  DictionaryList list;
  RunStartupSequence(dir.Path(), table, list, files);
  return files.Steps();
}

// Makes to the files of from, temporaries and all.
void CopyFiles(const TemporaryDirectory& from, const TemporaryDirectory& to) {
  for (const auto& name : from.Names()) to.Write(name, from.Read(name));
}

// The start after the kill, on the real disk: it must load everything and answer a trigger and a
// dictionary query. A "data2.txt" beside a whole "data2.dat" is the user's again, and stays.
void CheckNextStart(const Scenario& scenario, const TemporaryDirectory& dir,
                    const std::string& where) {
  const bool sourceStays = dir.Has("data2.dat") && dir.Has("data2.txt");
  PosixFileSystem real;
  ResponseTable table;
  DictionaryList list;
  ProgramRandom random;
  ASSERT_NO_THROW(RunStartupSequence(dir.Path(), table, list, real)) << where;
  EXPECT_EQ(dir.Read("data.dat"), scenario.dataDatAfterNextStart) << where;
  EXPECT_EQ(dir.Read("data2.dat"), Data2Dat) << where;
  Names expected = scenario.namesAfterNextStart;
  if (sourceStays) {
    expected.insert("data2.txt");
    EXPECT_EQ(dir.Read("data2.txt"), DictionaryText) << where;
  }
  EXPECT_EQ(dir.Names(), expected) << where;

  CountingWindow window;
  Conversation conversation(table, list, random, window);
  char enter = EnterKey;
  window.input = scenario.trigger;
  conversation.Memo2KeyPress(enter);
  EXPECT_EQ(window.output, std::vector<std::string>{scenario.reply}) << where;
  enter = EnterKey;
  window.input = "what is word42";
  conversation.Memo2KeyPress(enter);
  EXPECT_EQ(window.output, (std::vector<std::string>{"Word42", "The meaning of word 42."}))
      << where;
}

class CrashConsistency : public testing::TestWithParam<const Scenario*> {};

TEST_P(CrashConsistency, EveryKillLeavesFilesTheNextStartRecoversFrom) {
  const Scenario& scenario = *GetParam();
  const long steps = StepsOfWholeStart(scenario);
  // Enough points that the kills fall inside every file's bytes, not only between the steps.
  ASSERT_GE(steps, 200) << scenario.name;
  RecordProperty("kill_points", static_cast<int>(steps));
  for (long killAt = 1; killAt <= steps; ++killAt) {
    const std::string where =
        std::string(scenario.name) + ", killed at step " + std::to_string(killAt);
    TemporaryDirectory dir;
    scenario.prepare(dir);
    ASSERT_TRUE(Killed(StartInChild(dir, killAt))) << where;
    CheckAfterKill(scenario, dir, where);
    CheckNextStart(scenario, dir, where);
    if (testing::Test::HasFailure()) return;  // one failing step tells the story
  }
}

// The start that recovers from a kill is killed in its turn, at every one of its steps: the files
// it leaves keep the same promises, and the start after it recovers all the same. Every kind of
// state that a first kill leaves is taken once, at the first step that leaves it (every first
// kill would take minutes). The start from both sources passes through the states of the other
// two, one file after the other, and is left out for time.
class RecoveryKilled : public testing::TestWithParam<const Scenario*> {};

TEST_P(RecoveryKilled, EveryKillOfTheRecoveringStartLeavesFilesTheNextStartRecoversFrom) {
  const Scenario& scenario = *GetParam();
  const long steps = StepsOfWholeStart(scenario);
  // A kill before the first change leaves the files as they were, and the test above already
  // kills that start at every step.
  std::set<std::string> kindsTaken;
  {
    TemporaryDirectory untouched;
    scenario.prepare(untouched);
    kindsTaken.insert(KindOfState(untouched));
  }
  for (long firstKill = 1; firstKill <= steps; ++firstKill) {
    TemporaryDirectory afterFirstKill;
    scenario.prepare(afterFirstKill);
    ASSERT_TRUE(Killed(StartInChild(afterFirstKill, firstKill)));
    if (!kindsTaken.insert(KindOfState(afterFirstKill)).second) continue;
    for (long secondKill = 1;; ++secondKill) {
      const std::string where = std::string(scenario.name) + ", killed at step " +
                                std::to_string(firstKill) + ", then at step " +
                                std::to_string(secondKill) + " of the next start";
      TemporaryDirectory dir;
      CopyFiles(afterFirstKill, dir);
      const int status = StartInChild(dir, secondKill);
      if (!Killed(status)) {
        // Past its last step: the recovering start ran to its end.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where;
        ASSERT_GT(secondKill, 1) << where;
        break;
      }
      CheckAfterKill(scenario, dir, where);
      CheckNextStart(scenario, dir, where);
      if (testing::Test::HasFailure()) return;
    }
  }
  RecordProperty("kinds_of_state", static_cast<int>(kindsTaken.size()));
  // Besides the untouched files, at least a temporary begun and the new file in place.
  EXPECT_GE(kindsTaken.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Starts, CrashConsistency,
                         testing::Values(&FirstStart, &FromBothSources, &Rebuild),
                         [](const testing::TestParamInfo<const Scenario*>& info) {
                           return info.param == &FirstStart        ? "FirstStart"
                                  : info.param == &FromBothSources ? "FromBothSources"
                                                                   : "Rebuild";
                         });
INSTANTIATE_TEST_SUITE_P(Starts, RecoveryKilled, testing::Values(&FirstStart, &Rebuild),
                         [](const testing::TestParamInfo<const Scenario*>& info) {
                           return info.param == &FirstStart ? "FirstStart" : "Rebuild";
                         });

}  // namespace
}  // namespace olvin
