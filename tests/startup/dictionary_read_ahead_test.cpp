// The dictionary read ahead on a worker thread: a start-up that takes it ends exactly as one that
// reads "data2.dat" at its own step (message, tables, files), also when no thread can be started;
// a read nobody takes holds nothing up; and the pieces work shares among cores.
#include "startup/dictionary_read_ahead.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/errors.h"
#include "platform/parallel_split.h"
#include "platform/posix_file_system.h"
#include "startup/startup.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

using namespace std::string_literals;
using Kind = FileFault::Kind;

const std::string DataTxt = "hello\r\nhi there\r\n\r\nbye\r\nsee you\r\n";
const std::string Data2Txt = "Cat\r\nA small animal.\r\n~~~\r\nDog\r\nA loyal animal.\r\n~~~\r\n";

// A directory as one case sets it up: the data files in it, each made from the sources above;
// a "data2.dat" of other bytes when foreignData2Dat is given.
struct Layout {
  std::set<std::string> files;
  std::string foreignData2Dat;
};

const Layout DataFiles = {{"data.dat", "data2.dat"}, ""};

void Prepare(const TemporaryDirectory& dir, const Layout& layout) {
  for (const auto& name : dir.Names()) std::filesystem::remove_all(dir / name);
  PosixFileSystem files;
  if (layout.files.contains("data.dat")) {
    dir.Write("source.txt", DataTxt);
    BuildResponseFile(files, dir / "source.txt", dir / "data.dat");
    std::filesystem::remove(dir / "source.txt");
  }
  if (layout.files.contains("data2.dat") && layout.foreignData2Dat.empty()) {
    dir.Write("data2.txt", Data2Txt);
    BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
  } else if (layout.files.contains("data2.dat")) {
    dir.Write("data2.dat", layout.foreignData2Dat);
  }
  if (layout.files.contains("data.txt")) dir.Write("data.txt", DataTxt);
  if (layout.files.contains("data2.txt")) dir.Write("data2.txt", Data2Txt);
}

// Everything a start-up leaves behind that a user could see.
struct Result {
  std::string message;
  std::vector<std::string> lines;
  std::string firstCell;
  std::map<std::string, std::string> files;
  bool operator==(const Result&) const = default;
};

enum class ReadAhead { None, OnAThread, NoThreadToBeHad };

void RefuseThread(const std::function<void()>&) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Shared by every worker, which may outlive the test that started it.
PosixFileSystem& RealFiles() {
  static PosixFileSystem real;
  return real;
}

Result Start(const TemporaryDirectory& dir, const std::vector<FileFault>& faults,
             ReadAhead readAhead) {
  FaultyFileSystem files(RealFiles(), faults);
  std::optional<DictionaryReadAhead> ahead;
  // The worker gets a file system of its own with the same faults, as the program's worker has
  // its own.
  const auto workerFiles = std::make_shared<FaultyFileSystem>(RealFiles(), faults);
  if (readAhead == ReadAhead::OnAThread) ahead.emplace(dir.Path(), workerFiles);
  if (readAhead == ReadAhead::NoThreadToBeHad) {
    ahead.emplace(dir.Path(), workerFiles, RefuseThread);
    EXPECT_FALSE(ahead->Started());
  }
  ResponseTable table;
  DictionaryList list;
  Result result;
  try {
    RunStartupSequence(dir.Path(), table, list, files, ahead ? &*ahead : nullptr);
  } catch (const std::exception& error) {
    result.message = error.what();
  }
  if (ahead) {
    EXPECT_FALSE(ahead->Started()) << "the read-ahead outlived the start-up";
  }
  for (std::size_t i = 0; i < list.LineCount(); ++i) result.lines.emplace_back(list.Line(i));
  result.firstCell = table.Cell(0, 0);
  for (const auto& name : dir.Names()) result.files[name] = dir.Read(name);
  return result;
}

TEST(DictionaryReadAhead, AStartThatTakesItEndsAsOneThatReadsAtItsStep) {
  const struct {
    const char* name;
    Layout layout;
    std::vector<FileFault> faults;
    std::string message;  // the start-up's own, as a check that the case does what it says
  } cases[] = {
      {"both data files", DataFiles, {}, ""},
      {"data.txt rebuilt first", {{"data.txt", "data.dat", "data2.dat"}, ""}, {}, ""},
      {"data2.dat built from data2.txt", {{"data.dat", "data2.txt"}, ""}, {}, ""},
      {"data2.txt beside data2.dat stays", {{"data.dat", "data2.dat", "data2.txt"}, ""}, {}, ""},
      {"no data.dat: the read is never taken", {{"data2.dat"}, ""}, {}, "File not found"},
      {"no dictionary at all", {{"data.dat"}, ""}, {}, "Cannot open file DIR/data2.txt"},
      {"data2.dat of foreign bytes", {{"data.dat", "data2.dat"}, "not enciphered by us"}, {}, ""},
      {"data2.dat cannot be opened",
       DataFiles,
       {{Kind::FailOpen, "data2.dat", 0, EACCES}},
       "Cannot open file DIR/data2.dat"},
      {"data2.dat fails while read",
       DataFiles,
       {{Kind::FailReadAfter, "data2.dat", 16, EIO}},
       "I/O error 5"},
      {"data2.dat ends early",
       DataFiles,
       {{Kind::EndReadAfter, "data2.dat", 16}},
       "Read beyond end of file"},
      {"data.dat fails while read, data2.dat read ahead",
       DataFiles,
       {{Kind::FailReadAfter, "data.dat", 4, EIO}},
       "I/O error 5"},
  };
  TemporaryDirectory dir;
  for (const auto& c : cases) {
    Prepare(dir, c.layout);
    const Result without = Start(dir, c.faults, ReadAhead::None);
    std::string expected = c.message;
    if (const auto at = expected.find("DIR"); at != std::string::npos) {
      expected.replace(at, 3, dir.Path());
    }
    EXPECT_EQ(without.message, expected) << c.name;
    for (const ReadAhead readAhead : {ReadAhead::OnAThread, ReadAhead::NoThreadToBeHad}) {
      Prepare(dir, c.layout);
      const Result with = Start(dir, c.faults, readAhead);
      const std::string name =
          c.name + std::string(readAhead == ReadAhead::OnAThread ? "" : ", no thread");
      EXPECT_EQ(with.message, without.message) << name;
      EXPECT_EQ(with.lines, without.lines) << name;
      EXPECT_EQ(with.firstCell, without.firstCell) << name;
      EXPECT_EQ(with.files, without.files) << name;
    }
  }
}

TEST(DictionaryReadAhead, NothingIsReadAheadWhenTheDictionaryIsStillToBeBuilt) {
  TemporaryDirectory dir;
  Prepare(dir, {{"data.dat", "data2.txt"}, ""});
  int threads = 0;
  const DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>(),
                                  [&](const std::function<void()>&) { ++threads; });
  EXPECT_FALSE(ahead.Started());
  EXPECT_EQ(threads, 0);
}

// Passes everything on, except that opening "data2.dat" waits until the test lets it go on: a
// read that hangs (a FIFO, a disk that no longer answers).
class HangingFileSystem final : public FileSystem {
 public:
  explicit HangingFileSystem(std::shared_future<void> goOn) : goOn_(std::move(goOn)) {}
  bool FileExists(const std::string& path) override { return RealFiles().FileExists(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    if (path.ends_with("/data2.dat")) goOn_.wait();
    return RealFiles().OpenRead(path);
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    return RealFiles().Create(path);
  }
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    return RealFiles().CreateUnique(prefix, path);
  }
  int RemoveUniques(const std::string& prefix) override {
    return RealFiles().RemoveUniques(prefix);
  }
  void Rename(const std::string& from, const std::string& to) override {
    RealFiles().Rename(from, to);
  }
  bool Remove(const std::string& path) override { return RealFiles().Remove(path); }

 private:
  std::shared_future<void> goOn_;
};

// A failure before the dictionary step is reported while the read still hangs: the start-up lets
// go of the read without waiting for it, and the worker ends on its own once the read returns.
TEST(DictionaryReadAhead, AnEarlierFailureDoesNotWaitForTheRead) {
  TemporaryDirectory dir;
  Prepare(dir, {{"data2.dat"}, ""});
  std::promise<void> goOn;
  std::promise<void> workerEnded;
  {
    DictionaryReadAhead ahead(dir.Path(),
                              std::make_shared<HangingFileSystem>(goOn.get_future().share()),
                              [&](std::function<void()> work) {
                                std::thread([work = std::move(work), &workerEnded] {
                                  work();
                                  workerEnded.set_value();
                                }).detach();
                              });
    ASSERT_TRUE(ahead.Started());
    ResponseTable table;
    DictionaryList list;
    EXPECT_THROW(RunStartupSequence(dir.Path(), table, list, RealFiles(), &ahead), EInOutError);
    EXPECT_FALSE(ahead.Started());
  }
  goOn.set_value();
  workerEnded.get_future().wait();
}

// Large enough to be deciphered, split into lines and indexed in many pieces, with every kind of
// line break and a tail shorter than a block; every piece must join its neighbours exactly.
TEST(DictionaryReadAhead, ALargeDictionaryIsTakenWhole) {
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  std::string text;
  std::vector<std::string> lines;
  for (int entry = 0; entry < 250000; ++entry) {
    for (std::string line :
         {"Word" + std::to_string(entry), "The meaning of entry " + std::to_string(entry) + ".",
          std::string("~~~")}) {
      text += line + breaks[lines.size() % 3];
      lines.push_back(std::move(line));
    }
  }
  text += "Final";
  lines.emplace_back("Final");
  ASSERT_NE(text.size() % 8, 0u);
  TemporaryDirectory dir;
  Prepare(dir, {{"data.dat"}, ""});
  dir.Write("data2.txt", text);
  BuildDictionaryFile(RealFiles(), dir / "data2.txt", dir / "data2.dat");
  DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>());
  DictionaryList list;
  ahead.TakeInto(list);
  ASSERT_EQ(list.LineCount(), lines.size());
  std::size_t firstDifferent = 0;
  while (firstDifferent < lines.size() && list.Line(firstDifferent) == lines[firstDifferent]) {
    ++firstDifferent;
  }
  ASSERT_EQ(firstDifferent, lines.size()) << "line " << firstDifferent << " differs";
  EXPECT_EQ(list.FindLine("word249999"), 749997);
  EXPECT_EQ(list.FindLine("FINAL"), 750000);
  EXPECT_EQ(list.FindLine("~~~"), 2);
}

// The list's capacity is checked at the step, from the file's size; for a larger file the step
// waits for the worker to decipher it, since a NUL may end its text within the capacity.
TEST(DictionaryReadAhead, TheListsCapacityIsCheckedAtTheStep) {
  const struct {
    const char* name;
    std::string text;
    std::size_t capacity;
    std::vector<std::string> lines;  // empty: refused
  } cases[] = {
      {"fits", "Cat\r\nA pet.", 11, {"Cat", "A pet."}},
      {"one byte too many", "Cat\r\nA pet.", 10, {}},
      {"a NUL ends it within the capacity",
       "Cat\r\nA pet."s + '\0' + "rest",
       11,
       {"Cat", "A pet."}},
      {"a NUL past the capacity", "Cat\r\nA pet."s + '\0' + "rest", 10, {}},
  };
  TemporaryDirectory dir;
  for (const auto& c : cases) {
    dir.Write("data2.txt", c.text);
    BuildDictionaryFile(RealFiles(), dir / "data2.txt", dir / "data2.dat");
    DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>());
    DictionaryList list(c.capacity);
    if (c.lines.empty()) {
      EXPECT_THROW(ahead.TakeInto(list), EInvalidOperation) << c.name;
      EXPECT_EQ(list.Line(0), "Memo3") << c.name;
      continue;
    }
    ahead.TakeInto(list);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.LineCount(); ++i) lines.emplace_back(list.Line(i));
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// Every large block of the load is allocated at the step, so a lack of memory is reported there,
// as without the read-ahead, and leaves the list as it was; what is left for the worker cannot
// fail. The address space is limited in a child process, after the file is read and before the
// step: the list's line starts and index then find no room. The sanitizers reserve more address
// space than any such limit allows, so they skip it.
TEST(DictionaryReadAhead, ALackOfMemoryIsReportedAtTheStep) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a limited address space";
#else
  std::string text;
  for (int entry = 0; text.size() < (std::size_t{16} << 20); ++entry) {
    text += "Word" + std::to_string(entry) + "\r\nIts meaning.\r\n~~~\r\n";
  }
  TemporaryDirectory dir;
  dir.Write("data2.txt", text);
  BuildDictionaryFile(RealFiles(), dir / "data2.txt", dir / "data2.dat");
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // 1: the read failed; 2: the step did not fail; 3: the list changed; 4: no load after it.
    DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>());
    DictionaryList list;
    int outcome = 2;
    {
      std::ifstream status("/proc/self/statm");
      std::size_t pages = 0;
      status >> pages;
      // Room for the read (16 MB) and the worker, not for the line starts (four bytes a byte).
      const rlim_t limit = pages * ::sysconf(_SC_PAGESIZE) + (std::size_t{48} << 20);
      const rlimit bound{limit, limit};
      ::setrlimit(RLIMIT_AS, &bound);
      try {
        ahead.TakeInto(list);
      } catch (const std::bad_alloc&) {
        outcome = list.LineCount() == 1 && list.Line(0) == "Memo3" ? 0 : 3;
      } catch (...) {
        outcome = 1;
      }
    }
    if (outcome == 0) {
      try {
        list.LoadFromText("Cat\r\nA pet.");
        if (list.FindLine("cat") != 0) outcome = 4;
      } catch (...) {
        outcome = 4;
      }
    }
    ::_exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// A load taken by a list ends with the list when nobody reads it; the sanitizers check that its
// worker has ended and its memory is given back.
TEST(DictionaryReadAhead, ALoadTakenButNeverReadEndsWithTheList) {
  TemporaryDirectory dir;
  Prepare(dir, DataFiles);
  for (const bool read : {false, true}) {
    DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>());
    std::optional<DictionaryList> list(std::in_place);
    ahead.TakeInto(*list);
    EXPECT_FALSE(ahead.Started());
    if (read) {
      EXPECT_EQ(list->LineCount(), 6u);
      EXPECT_EQ(list->FindLine("dog"), 3);
    }
    list.reset();
  }
}

TEST(ParallelSplit, CoversTheRangeInPiecesEachOnce) {
  for (const std::size_t size : {0, 1, 7, 1000, 100003}) {
    std::vector<int> seen(size, 0);
    ParallelSplit(size, 10, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) ++seen[i];
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(size)) << size;
  }
}

// Pieces run in no fixed order on several threads, yet the failure passed on is always that of
// the first failing piece in the range, and every piece still runs.
TEST(ParallelSplit, PassesOnTheFirstFailureInPieceOrder) {
  const struct {
    const char* name;
    std::set<std::size_t> failing;  // pieces of 10, by their first index
    std::size_t expected;
  } cases[] = {
      {"every piece", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0},
      {"two in the middle", {50, 30}, 30},
      {"the last", {90}, 90},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 20; ++round) {
      std::atomic<int> ran{0};
      try {
        ParallelSplit(100, 10, [&](std::size_t begin, std::size_t) {
          ++ran;
          if (c.failing.contains(begin)) throw std::out_of_range(std::to_string(begin));
        });
        ADD_FAILURE() << c.name << ": nothing thrown";
      } catch (const std::out_of_range& failure) {
        EXPECT_EQ(failure.what(), std::to_string(c.expected)) << c.name;
      }
      EXPECT_EQ(ran, 10) << c.name;
    }
  }
}

}  // namespace
}  // namespace olvin
