// Faults of the disk at each step of the start-up sequence that the knowledge tests leave out. Each
// start ends in the message of the program's failure table, or with none when the fault is one
// that the program gets round; and afterwards, whatever happened, "data.txt" is unchanged,
// "data.dat" is the previous one or a complete new one, the plain "data2.txt" is gone only when a
// complete "data2.dat" that deciphers back to it is there, and no other file is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/errors.h"
#include "knowledge/posix_file_system.h"
#include "knowledge/response_file.h"
#include "knowledge/startup.h"
#include "late_fault_file_system.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

using Kind = FileFault::Kind;
using Names = std::set<std::string>;

// The first triggers differ, "hello" here and "old" in OldDataTxt, so cell (0, 0) of the table
// tells afterwards which "data.dat" was loaded.
const std::string DataTxt = "hello\r\nhi there\r\n\r\nbye\r\nsee you\r\n";
const std::string OldDataTxt = "old\r\nold reply\r\n";
const std::string Data2Txt = "Cat\r\nA small animal.\r\n~~~\r\nDog\r\nA loyal animal.\r\n~~~\r\n";

// What the sequence may leave in a directory, as bytes; a directory reads as "<directory>".
std::map<std::string, std::string> Contents(const TemporaryDirectory& dir) {
  // Taken before and after a start, two such maps compare names and bytes together. A directory's
  // entry is its marker, so it too can be checked for being unchanged.
  std::map<std::string, std::string> contents;
  for (const auto& name : dir.Names()) contents[name] = dir.Read(name);
  return contents;
}

// The build runs in a scratch directory of its own, so the directory under test gets the bytes
// without a "data.txt", which would make the start rebuild. The bytes also serve as the expected
// value for a new "data.dat", which works because the same text gives the same file each time.
std::string BuiltDataDat(const std::string& text) {
  TemporaryDirectory scratch;
  scratch.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, scratch / "data.txt", scratch / "data.dat");
  return scratch.Read("data.dat");
}

std::string Deciphered(const TemporaryDirectory& dir, const std::string& name) {
  // A plain file system, not the faulty one of the case, so the check itself cannot be hit by the
  // case's faults.
  PosixFileSystem files;
  return DecipherDictionaryFile(files, dir / name);
}

void OldDataDat(const TemporaryDirectory& dir) {
  dir.Write("data.dat", BuiltDataDat(OldDataTxt));
}
// The build takes "data2.txt" away once "data2.dat" is complete, so this leaves just the two
// ".dat" files and a start has nothing to rebuild.
void OldDataFiles(const TemporaryDirectory& dir) {
  OldDataDat(dir);
  dir.Write("data2.txt", Data2Txt);
  PosixFileSystem files;
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
}
// There is no "data2.dat" here, so a start has to build the dictionary as well as replace the old
// "data.dat".
void Sources(const TemporaryDirectory& dir) {
  OldDataDat(dir);
  dir.Write("data.txt", DataTxt);
  dir.Write("data2.txt", Data2Txt);
}
// The new "data.txt" forces a rebuild of "data.dat", while the dictionary has only to be loaded. A
// fault in the first half thus shows up with a finished "data2.dat" still waiting.
void NewResponsesOldDictionary(const TemporaryDirectory& dir) {
  OldDataFiles(dir);
  dir.Write("data.txt", DataTxt);
}

struct Case {
  std::string name;
  std::function<void(const TemporaryDirectory&)> setup;
  // At most one of the two fault fields is filled in a case. With both empty the setup is itself
  // the fault, such as a directory in a file's place.
  std::vector<FileFault> faults;
  LateFaults lateFaults;
  // The same errno can end in different messages: ENOSPC on creating "data.dat" gives "Disk full",
  // on creating "data2.dat" it gives "Cannot create file".
  std::string error;         // "%s" stands for the directory
  // "" means the sequence ended before the table was loaded, "old" that nothing was rebuilt,
  // "hello" that the rebuild succeeded.
  std::string firstTrigger;  // of the table afterwards: which "data.dat" was loaded, if any
  bool listLoaded;
  Names namesAfter;
};

// Only the first mark is replaced: with "/tmp/x", "Cannot open file %s/data2.txt" becomes "Cannot
// open file /tmp/x/data2.txt". A text without the mark comes back as it is.
std::string WithDirectory(std::string text, const std::string& directory) {
  const auto at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, directory);
}

std::string Outcome(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(StartupFaults, EveryFaultEndsInItsMessageAndLeavesTheDataFilesWhole) {
  // The two usual endings: all when the dictionary is already built, sources when building it
  // failed and its text must still be there.
  const Names all = {"data.txt", "data.dat", "data2.dat"};
  const Names sources = {"data.txt", "data.dat", "data2.txt"};
  const Case cases[] = {
      // "data.txt" and rebuilding "data.dat"
      {"data.txt is a directory: there is no source",
       [](const TemporaryDirectory& dir) {
         OldDataFiles(dir);
         std::filesystem::create_directory(dir / "data.txt");
       },
       {},
       {},
       "",
       "old",
       true,
       all},
      {"writing data.dat fails",
       NewResponsesOldDictionary,
       {{Kind::FailWriteAfter, "data.dat", 7, EIO}},
       {},
       "I/O error 5",
       "",
       false,
       all},
      {"disk full when data.dat is forced onto it",
       NewResponsesOldDictionary,
       {},
       LateFaults::FailSync("data.dat", ENOSPC),
       "Disk full",
       "",
       false,
       all},
      {"data.dat cannot be replaced",
       NewResponsesOldDictionary,
       {{Kind::FailRename, "data.dat", 0, EACCES}},
       {},
       "File access denied",
       "",
       false,
       all},
      {"no room even for the new data.dat",
       NewResponsesOldDictionary,
       {{Kind::FailCreate, "data.dat", 0, ENOSPC}},
       {},
       "Disk full",
       "",
       false,
       all},
      // loading "data.dat"
      {"data.dat is a directory",
       [](const TemporaryDirectory& dir) { std::filesystem::create_directory(dir / "data.dat"); },
       {},
       {},
       "File access denied",
       "",
       false,
       {"data.dat"}},
      {"data.dat is missing beside the dictionary",
       [](const TemporaryDirectory& dir) {
         // Both files are built first and one is then removed. Responses load before the
         // dictionary, so the start ends there and the list stays unloaded although "data2.dat" is
         // whole.
         OldDataFiles(dir);
         std::filesystem::remove(dir / "data.dat");
       },
       {},
       {},
       "File not found",
       "",
       false,
       {"data2.dat"}},
      {"data.dat read fails at once",
       OldDataFiles,
       {{Kind::FailReadAfter, "data.dat", 0, EIO}},
       {},
       "I/O error 5",
       "",
       false,
       {"data.dat", "data2.dat"}},
      // "data2.txt" and building "data2.dat"
      {"data2.txt cannot be opened",
       Sources,
       {{Kind::FailOpen, "data2.txt", 0, EACCES}},
       {},
       "Cannot open file %s/data2.txt",
       "hello",
       false,
       sources},
      {"data2.txt is a directory",
       [](const TemporaryDirectory& dir) {
         // With no "data.txt" the old responses load first, so the table holds "old" even though
         // the dictionary step then fails.
         OldDataDat(dir);
         std::filesystem::create_directory(dir / "data2.txt");
       },
       {},
       {},
       "Cannot open file %s/data2.txt",
       "old",
       false,
       {"data.dat", "data2.txt"}},
      {"data2.dat is a directory and data2.txt is missing",
       [](const TemporaryDirectory& dir) {
         OldDataDat(dir);
         // A directory of that name does not count as a built dictionary: the start turns to
         // "data2.txt", and the message names that file.
         std::filesystem::create_directory(dir / "data2.dat");
       },
       {},
       {},
       "Cannot open file %s/data2.txt",
       "old",
       false,
       {"data.dat", "data2.dat"}},
      {"writing data2.dat fails",
       Sources,
       {{Kind::FailWriteAfter, "data2.dat", 9, EIO}},
       {},
       "I/O error 5",
       "hello",
       false,
       sources},
      {"no room even for the new data2.dat",
       Sources,
       {{Kind::FailCreate, "data2.dat", 0, ENOSPC}},
       {},
       "Cannot create file %s/data2.dat",
       "hello",
       false,
       sources},
      {"disk full when data2.dat is forced onto it",
       Sources,
       {},
       LateFaults::FailSync("data2.dat", ENOSPC),
       "Disk full",
       "hello",
       false,
       sources},
      {"reading data2.dat back fails",
       Sources,
       {{Kind::FailReadAfter, "data2.dat", 8, EIO}},
       {},
       "I/O error 5",
       "hello",
       false,
       sources},
      {"data2.dat cannot take its name",
       Sources,
       {{Kind::FailRename, "data2.dat", 0, EACCES}},
       {},
       "Cannot create file %s/data2.dat",
       "hello",
       false,
       sources},
      {"data2.txt cannot be deleted after a complete data2.dat",
       Sources,
       {},
       LateFaults::RefuseRemove("data2.txt"),
       "",
       "hello",
       true,
       {"data.txt", "data.dat", "data2.txt", "data2.dat"}},
      // loading "data2.dat"
      {"data2.dat read fails at once",
       NewResponsesOldDictionary,
       {{Kind::FailReadAfter, "data2.dat", 0, EIO}},
       {},
       "I/O error 5",
       "hello",
       false,
       all},
  };
  PosixFileSystem real;
  const std::string newDataDat = BuiltDataDat(DataTxt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory dir;
    // The setup writes straight to the disk, before the fault layers exist, so the faults strike
    // only the start itself.
    c.setup(dir);
    const auto before = Contents(dir);
    FaultyFileSystem faulty(real, c.faults);
    // The layers are stacked: the sequence calls this one, which sits on the faulty one, which
    // sits on the real disk.
    LateFaultFileSystem files(faulty, c.lateFaults);
    ResponseTable table;
    DictionaryList list;
    EXPECT_EQ(Outcome([&] { RunStartupSequence(dir.Path(), table, list, files); }),
              WithDirectory(c.error, dir.Path()));
    EXPECT_EQ(table.Cell(0, 0), c.firstTrigger);
    // "Memo3" is the line a list holds before anything is loaded into it, so finding it shows that
    // the dictionary was never read in.
    EXPECT_EQ(list.Line(0), c.listLoaded ? "Cat" : "Memo3");
    // The whole set is compared, so a temporary file left by a failed build fails the case.
    EXPECT_EQ(dir.Names(), c.namesAfter);

    const auto after = Contents(dir);
    if (before.contains("data.txt")) {
      EXPECT_EQ(after.at("data.txt"), before.at("data.txt"));
    }
    // An unchanged "data.dat" skips the comparison, as after a failed rebuild. A changed or newly
    // made one must match the complete build byte for byte, so a half-written file cannot pass.
    // Whether it may be absent is settled by namesAfter.
    if (after.contains("data.dat") &&
        (!before.contains("data.dat") || after.at("data.dat") != before.at("data.dat"))) {
      EXPECT_EQ(after.at("data.dat"), newDataDat)
          << "data.dat is neither the old nor a whole new one";
    }
    // The expectations above do not stop the test, so this still runs when the names were wrong. A
    // directory is left out because it has no text to compare.
    if (before.contains("data2.txt") && before.at("data2.txt") != "<directory>" &&
        !after.contains("data2.txt")) {
      EXPECT_EQ(Deciphered(dir, "data2.dat"), before.at("data2.txt"));
    }
    if (after.contains("data2.txt")) {
      EXPECT_EQ(after.at("data2.txt"), before.at("data2.txt"));
    }
  }
}

}  // namespace
}  // namespace olvin
