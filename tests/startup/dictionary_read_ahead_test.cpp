// The dictionary loaded ahead on a thread of its own: a start-up that takes it ends exactly as one
// that loads "data2.dat" at its own step (message, tables, files), also when no thread can be
// started; a load nobody takes holds nothing up; and a lack of memory is reported at the step.
#include "startup/dictionary_read_ahead.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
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
#include "hanging_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "plain_lines.h"
#include "platform/errors.h"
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
  EXPECT_EQ(workerEnded.get_future().wait_for(std::chrono::seconds(60)),
            std::future_status::ready);
}

// A start-up that has failed before the dictionary step reads no further than the piece its
// read-ahead is reading: of a 24 MB "data2.dat", read in pieces of 8 MB and held in its first
// read until the step has failed, one piece comes in.
TEST(DictionaryReadAhead, AnEarlierFailureEndsTheReadAfterItsPiece) {
  TemporaryDirectory dir;
  dir.Write("data2.dat", std::string(std::size_t{24} << 20, 'x'));
  std::promise<void> goOn;
  std::promise<void> threadEnded;
  const auto files = std::make_shared<HangingFileSystem>(goOn.get_future().share(),
                                                         HangingFileSystem::Hold::AtFirstRead);
  DictionaryReadAhead ahead(dir.Path(), files, [&](std::function<void()> work) {
    std::thread([work = std::move(work), &threadEnded] {
      work();
      threadEnded.set_value();
    }).detach();
  });
  ASSERT_TRUE(ahead.Started());
  ASSERT_EQ(files->Reached().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  ResponseTable table;
  DictionaryList list;
  EXPECT_THROW(RunStartupSequence(dir.Path(), table, list, RealFiles(), &ahead), EInOutError);
  goOn.set_value();
  ASSERT_EQ(threadEnded.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(files->BytesRead(), std::size_t{8} << 20);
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
  const DictionaryList list = ahead.Take();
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

// The list's capacity is checked at the step, against the text up to its first NUL.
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
    Prepare(dir, {{"data.dat"}, ""});
    dir.Write("data2.txt", c.text);
    BuildDictionaryFile(RealFiles(), dir / "data2.txt", dir / "data2.dat");
    DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>());
    ASSERT_TRUE(ahead.Started()) << c.name;
    ResponseTable table;
    DictionaryList list;
    std::string message;
    try {
      RunStartupSequence(dir.Path(), table, list, RealFiles(), &ahead, c.capacity);
    } catch (const EInvalidOperation& error) {
      message = error.what();
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.LineCount(); ++i) lines.emplace_back(list.Line(i));
    EXPECT_EQ(message, c.lines.empty() ? "Text exceeds memo capacity" : "") << c.name;
    EXPECT_EQ(lines, c.lines.empty() ? std::vector<std::string>{"Memo3"} : c.lines) << c.name;
  }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
struct LimitedCase {
  const char* name;
  bool readAhead;
  std::size_t room;
  std::string message;
};

const LimitedCase LimitedCases[] = {
    {"read ahead, room for the text", true, std::size_t{48} << 20, ""},
    {"in place, room for the text", false, std::size_t{48} << 20, ""},
    {"read ahead, too little room", true, std::size_t{8} << 20, "Out of memory"},
    {"in place, too little room", false, std::size_t{8} << 20, "Out of memory"},
};

// One case of the test below, in a process of its own; gives its exit code: 0 as expected, 1 no
// limit, 2 another message, 3 the list or the table not as they should be.
int RunLimited(const LimitedCase& c, const std::string& directory, std::size_t lines) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(::sched_getcpu(), &one);
  ::sched_setaffinity(0, sizeof one, &one);
  // No heap of its own for the read-ahead's thread, and every large block mapped anew, so that
  // the limit leaves the room it says.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::promise<void> goOn;
  std::optional<DictionaryReadAhead> ahead;
  if (c.readAhead) {
    ahead.emplace(directory, std::make_shared<HangingFileSystem>(goOn.get_future().share()));
  }
  ResponseTable table;
  DictionaryList list;
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * ::sysconf(_SC_PAGESIZE) + c.room;
  const rlimit bound{limit, limit};
  if (::setrlimit(RLIMIT_AS, &bound) != 0) return 1;
  goOn.set_value();
  std::string message;
  try {
    RunStartupSequence(directory, table, list, RealFiles(), ahead ? &*ahead : nullptr);
  } catch (const std::exception& error) {
    message = error.what();
  }
  if (message != c.message) return 2;
  const bool listRight = message.empty() ? list.LineCount() == lines && list.FindLine("word7") == 21
                                         : list.LineCount() == 1 && list.Line(0) == "Memo3";
  return listRight && table.Cell(0, 0) == "hello" ? 0 : 3;
}
#endif

// The load's memory is sized to the text, and a lack of it is reported at the step as the
// platform reports it, leaving the list as it was and the table loaded. Each case runs in a fresh
// copy of this program (no room freed by earlier tests to draw on), pinned to one core so that
// no helper thread takes room; the address space is limited once the read-ahead's thread is
// started (its read held until then) and before anything is allocated. A 16 MB dictionary of 1.6
// million lines loads in 48 MB (its text, line starts and index), and fails at once in 8 MB;
// room for every byte to be a line would be some 160 MB. The sanitizers reserve more address
// space than any such limit allows, so they skip it.
TEST(DictionaryReadAhead, TheLoadsMemoryIsSizedToTheTextAndItsLackReportedAtTheStep) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a limited address space";
#else
  if (const char* child = std::getenv("OLVIN_LIMITED_CASE")) {
    ::_exit(RunLimited(LimitedCases[std::stoi(child)], std::getenv("OLVIN_LIMITED_DIR"),
                       std::stoul(std::getenv("OLVIN_LIMITED_LINES"))));
  }
  TemporaryDirectory dir;
  std::size_t lines = 0;
  {
    std::string text;
    for (; text.size() < (std::size_t{16} << 20); lines += 3) {
      text += "Word" + std::to_string(lines / 3) + "\r\nIts meaning.\r\n~~~\r\n";
    }
    Prepare(dir, {{"data.dat"}, ""});
    dir.Write("data2.txt", text);
    BuildDictionaryFile(RealFiles(), dir / "data2.txt", dir / "data2.dat");
  }
  for (std::size_t i = 0; i < std::size(LimitedCases); ++i) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::setenv("OLVIN_LIMITED_CASE", std::to_string(i).c_str(), 1);
      ::setenv("OLVIN_LIMITED_DIR", dir.Path().c_str(), 1);
      ::setenv("OLVIN_LIMITED_LINES", std::to_string(lines).c_str(), 1);
      const std::string filter =
          "--gtest_filter=DictionaryReadAhead."
          "TheLoadsMemoryIsSizedToTheTextAndItsLackReportedAtTheStep";
      ::execl("/proc/self/exe", "startup_tests", filter.c_str(), static_cast<char*>(nullptr));
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << LimitedCases[i].name;
    ASSERT_TRUE(WIFEXITED(status)) << LimitedCases[i].name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << LimitedCases[i].name;
  }
#endif
}

// A load taken by nobody ends on its own; the sanitizers check that its thread has ended and its
// memory is given back.
TEST(DictionaryReadAhead, ALoadNeverTakenEndsOnItsOwn) {
  TemporaryDirectory dir;
  Prepare(dir, DataFiles);
  std::promise<void> threadEnded;
  {
    DictionaryReadAhead ahead(dir.Path(), std::make_shared<PosixFileSystem>(),
                              [&](std::function<void()> work) {
                                std::thread([work = std::move(work), &threadEnded] {
                                  work();
                                  threadEnded.set_value();
                                }).detach();
                              });
    EXPECT_TRUE(ahead.Started());
  }
  EXPECT_EQ(threadEnded.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
}  // namespace olvin
