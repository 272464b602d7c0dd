// The dictionary read ahead on a worker thread: a start-up that takes it ends exactly as one that
// reads "data2.dat" at its own step (message, tables, files), and an unused read ends cleanly.
#include "knowledge/dictionary_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/errors.h"
#include "knowledge/parallel_split.h"
#include "knowledge/posix_file_system.h"
#include "knowledge/response_file.h"
#include "knowledge/startup.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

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

using Meanwhile = DictionaryReadAhead::Meanwhile;

// A start-up without a read-ahead when meanwhile is not given.
Result Start(const TemporaryDirectory& dir, const std::vector<FileFault>& faults,
             std::optional<Meanwhile> meanwhile) {
  PosixFileSystem real;
  FaultyFileSystem files(real, faults);
  // The worker gets a file system of its own with the same faults, as the program's worker has
  // its own.
  FaultyFileSystem workerFiles(real, faults);
  std::optional<DictionaryReadAhead> ahead;
  if (meanwhile) ahead.emplace(dir.Path(), workerFiles, *meanwhile);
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
    const Result without = Start(dir, c.faults, std::nullopt);
    std::string expected = c.message;
    if (const auto at = expected.find("DIR"); at != std::string::npos) {
      expected.replace(at, 3, dir.Path());
    }
    EXPECT_EQ(without.message, expected) << c.name;
    for (const Meanwhile meanwhile : {Meanwhile::OpensWindow, Meanwhile::Waits}) {
      Prepare(dir, c.layout);
      const Result with = Start(dir, c.faults, meanwhile);
      const std::string name =
          c.name + std::string(meanwhile == Meanwhile::Waits ? ", waited for" : "");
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
  PosixFileSystem files;
  const DictionaryReadAhead ahead(dir.Path(), files);
  EXPECT_FALSE(ahead.Started());
}

// A read whose result nobody takes ends with its object, wherever it is; the sanitizers check
// that its memory is given back.
TEST(DictionaryReadAhead, AnUntakenReadEndsWithItsObject) {
  TemporaryDirectory dir;
  Prepare(dir, DataFiles);
  PosixFileSystem files;
  for (int i = 0; i < 8; ++i) {
    DictionaryReadAhead ahead(dir.Path(), files);
    EXPECT_TRUE(ahead.Started());
    if (i % 2 == 0) ahead.Discard();
  }
}

// Large enough to be deciphered, split into lines and indexed in parts on a machine with several
// cores, with every kind of line break and a tail shorter than a block; every part must join its
// neighbours exactly.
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
  PosixFileSystem files;
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
  DictionaryReadAhead ahead(dir.Path(), files);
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

TEST(DictionaryReadAhead, AListOfSmallerCapacityRefusesTheLoadedText) {
  TemporaryDirectory dir;
  Prepare(dir, DataFiles);
  PosixFileSystem files;
  DictionaryReadAhead ahead(dir.Path(), files);
  DictionaryList list(Data2Txt.size() - 1);
  EXPECT_THROW(ahead.TakeInto(list), EInvalidOperation);
  EXPECT_EQ(list.Line(0), "Memo3");
}

TEST(ParallelSplit, CoversTheRangeInPartsAndPassesOnAFailure) {
  for (const std::size_t size : {0, 1, 7, 1000, 100003}) {
    std::vector<int> seen(size, 0);
    ParallelSplit(size, 10, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) ++seen[i];
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(size)) << size;
  }
  EXPECT_THROW(ParallelSplit(1000, 10, [](std::size_t, std::size_t) { throw EInOutError(5); }),
               EInOutError);
}

// Under a budget of one core every piece runs on the calling thread; a budget that grows is taken
// up by later pieces, and every piece still runs exactly once.
TEST(ParallelSplit, KeepsToTheCallingThreadsCoreBudget) {
  const std::size_t size = 1000;
  ASSERT_GT(ParallelParts(size, 10), 1u);
  for (const bool grows : {false, true}) {
    std::atomic<unsigned> budget{1};
    const CoreBudgetScope scope(budget);
    std::vector<int> seen(size, 0);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ParallelSplit(size, 10, [&](std::size_t begin, std::size_t end) {
      if (grows) budget = 64;
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      for (std::size_t i = begin; i < end; ++i) ++seen[i];
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(size)) << grows;
    if (!grows) {
      EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    }
    EXPECT_LE(threads.size(), CoreCount()) << grows;
  }
}

// A load taken by a list goes on however the program lets it: when the window is shown first,
// when the list is read at once, and when the list is let go unread (its worker then ends at
// once, not after waiting to be let go).
TEST(DictionaryReadAhead, ATakenLoadEndsWhicheverWayItIsLetGo) {
  TemporaryDirectory dir;
  Prepare(dir, DataFiles);
  PosixFileSystem files;
  for (const bool shown : {false, true}) {
    for (const bool read : {false, true}) {
      DictionaryReadAhead ahead(dir.Path(), files);
      std::optional<DictionaryList> list(std::in_place);
      ahead.TakeInto(*list);
      EXPECT_FALSE(ahead.Started());
      if (shown) ahead.Proceed();
      if (read) {
        EXPECT_EQ(list->LineCount(), 6u) << shown;
        EXPECT_EQ(list->FindLine("dog"), 3) << shown;
      }
      list.reset();
      ahead.Proceed();  // after the list has gone, too
    }
  }
}

}  // namespace
}  // namespace olvin
