/*
 * Runs the start-up sequence on temporary directories and checks what it leaves: the response
 * table, the dictionary list, the files and the error thrown. The sequence rebuilds "data.dat"
 * when "data.txt" is there and loads the table from it, then loads "data2.dat", built from
 * "data2.txt" when absent, so a failure in the first half leaves the list untouched too. One large
 * table of cases injects faults through wrapped file systems; later tests look at stored bytes,
 * big inputs, the capacity limit, seeding and the current directory. Tests that change that
 * directory put it back before judging the result.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "build_settings.h"
#include "built_data_files.h"
#include "cipher/keyed_cipher.h"
#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "late_fault_file_system.h"
#include "plain_lines.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

using Kind = FileFault::Kind;
using Names = std::set<std::string>;

// Blanks around lines, a line of blanks between groups, and CR LF endings.
const std::string StartupDataTxt =
    "  hello \r\nhi there\r\nhello to you\r\n\t \r\nbye\r\nsee you\r\n";
// The tables these give, written out: a row per group, its trigger first.
using Rows = std::vector<std::vector<std::string>>;
// The blank line of the source, a tab and a space, is empty once trimmed and so ends the first
// group.
const Rows DataRows = {{"hello", "hi there", "hello to you"}, {"bye", "see you"}};
const std::string OldDataTxt = "old\nold reply\n";
const Rows OldDataRows = {{"old", "old reply"}};
const std::string StartupData2Txt =
    "Cat\r\nA small animal.\r\n~~~\r\nDog\r\nA loyal animal.\r\n~~~\r\n";
// Six lines for six line breaks: the final CR LF opens no seventh line.
const std::vector<std::string> Data2Lines = {"Cat", "A small animal.", "~~~",
                                             "Dog", "A loyal animal.", "~~~"};

// Copies the lines out so that a whole list compares in one expectation. A list that was never
// loaded gives the single line "Memo3".
std::vector<std::string> ListLines(const DictionaryList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.LineCount(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

// Compares every cell of a table with the rows written out, every other cell being empty; the
// message names the first difference.
std::string TableDifference(const ResponseTable& actual, const Rows& rows) {
  for (int row = 0; row < ResponseTable::Rows; ++row) {
    for (int cell = 0; cell < ResponseTable::Cells; ++cell) {
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(cell);
      // Positions outside rows expect an empty cell, so text left in an unused cell or a surplus
      // row is reported as well as a wrong one.
      const std::string expected = r < rows.size() && c < rows[r].size() ? rows[r][c] : "";
      if (actual.Cell(row, cell) != expected) {
        return "row " + std::to_string(row) + " cell " + std::to_string(cell) + ": \"" +
               std::string(actual.Cell(row, cell)) + "\" instead of \"" + expected + "\"";
      }
    }
  }
  return "";
}

// The previous data files of a directory: "data.dat" from OldDataTxt, "data2.dat" from
// StartupData2Txt.
void WriteOldDataFiles(const TemporaryDirectory& dir) {
  PosixFileSystem files;
  dir.Write("old.txt", OldDataTxt);
  BuildResponseFile(files, dir / "old.txt", dir / "data.dat");
  std::filesystem::remove(dir / "old.txt");
  // This source needs no removal: BuildDictionaryFile deletes it once "data2.dat" is complete, as
  // the case of a later start bears out by listing just the two data files.
  dir.Write("data2.txt", StartupData2Txt);
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
}

std::map<std::string, std::string> Contents(const TemporaryDirectory& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& name : dir.Names()) contents[name] = dir.Read(name);
  return contents;
}

// "" or the class and message of the program error that action throws.
std::string Outcome(const std::function<void()>& action) {
  // The class goes into the text because cases tell a failure while reading a dictionary file
  // ("EInOutError: I/O error 5") from a failure to open it ("EFOpenError: Cannot open file ...").
  // An exception that matches none of the four clauses passes through and fails the test.
  try {
    action();
  } catch (const EInOutError& error) {
    return std::string("EInOutError: ") + error.what();
  } catch (const EFOpenError& error) {
    return std::string("EFOpenError: ") + error.what();
  } catch (const EFCreateError& error) {
    return std::string("EFCreateError: ") + error.what();
  } catch (const EInvalidOperation& error) {
    return std::string("EInvalidOperation: ") + error.what();
  }
  return "";
}

// GoogleTest builds a new fixture for each test, so each one begins with an empty directory, an
// empty table and an unloaded list.
class StartupTest : public ::testing::Test {
 protected:
  // Wraps the real file system in a new FaultyFileSystem per call, so faults given to one start do
  // not reach the next. The table and list are the fixture's and keep what the start put there,
  // even after a failure.
  std::string Start(const std::vector<FileFault>& faults = {}) {
    FaultyFileSystem files(real_, faults);
    return Outcome([&] { RunStartupSequence(dir_.Path(), table_, list_, files); });
  }

  TemporaryDirectory dir_;
  PosixFileSystem real_;
  ResponseTable table_;
  DictionaryList list_;
  ProgramRandom random_;
};

// Which table a start should end with. Empty means that it failed before any row was loaded.
enum class Table { Empty, FromDataTxt, FromOldDataTxt };

struct Case {
  std::string name;
  std::function<void(const TemporaryDirectory&)> setup;
  std::vector<FileFault> faults;
  std::string error;  // with "%s" for the directory
  Table table;
  bool listLoaded;
  // The complete set of names, so a temporary file left behind by a failed write fails the case.
  Names namesAfter;
  // Last and with a default, so that the many cases without such a fault can leave it out.
  LateFaults lateFaults = {};
};

void Sources(const TemporaryDirectory& dir) {
  dir.Write("data.txt", StartupDataTxt);
  dir.Write("data2.txt", StartupData2Txt);
}
// Only an older "data.dat".
void OldDataDat(const TemporaryDirectory& dir) {
  PosixFileSystem files;
  dir.Write("old.txt", OldDataTxt);
  BuildResponseFile(files, dir / "old.txt", dir / "data.dat");
  std::filesystem::remove(dir / "old.txt");
}
// The old "data.dat" and the new "data.txt" hold different groups, so the table afterwards tells
// whether the rebuild took effect.
void SourcesOverOldDataDat(const TemporaryDirectory& dir) {
  OldDataDat(dir);
  Sources(dir);
}
std::string Deciphered(const TemporaryDirectory& dir, const std::string& name) {
  PosixFileSystem files;
  return DecipherDictionaryFile(files, dir / name);
}
void OldFiles(const TemporaryDirectory& dir) {
  WriteOldDataFiles(dir);
}
void OldFilesAndDataTxt(const TemporaryDirectory& dir) {
  WriteOldDataFiles(dir);
  dir.Write("data.txt", StartupDataTxt);
}

// Fills in the temporary path, unknown until the case runs: with directory "/tmp/x",
// "%s/data2.txt" becomes "/tmp/x/data2.txt". Just the first "%s" is replaced, and a text without
// one comes back unchanged.
std::string WithDirectory(std::string text, const std::string& directory) {
  const auto at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, directory);
}

TEST_F(StartupTest, EachStartEndsAsItShould) {
  // "data2.txt" is absent on purpose: a complete build of "data2.dat" deletes it.
  const Names all = {"data.txt", "data.dat", "data2.dat"};
  // The state after the table step succeeded and building "data2.dat" failed: the plain dictionary
  // must survive, as nothing else holds its text.
  const Names sourcesAndTable = {"data.txt", "data.dat", "data2.txt"};
  // Some errno values have a message of their own, such as ENOSPC "Disk full" and EMFILE "Too many
  // open files"; EIO and EXDEV appear by their Linux numbers, 5 and 18. For "data.dat" a refused
  // open, create or rename is an EInOutError without a path; for the dictionary files these give
  // EFOpenError or EFCreateError naming the file. Failed reads and writes are EInOutError for
  // both.
  const Case cases[] = {
      {"first start from both sources", Sources, {}, "", Table::FromDataTxt, true, all},
      {"later start without data.txt",
       OldFiles,
       {},
       "",
       Table::FromOldDataTxt,
       true,
       {"data.dat", "data2.dat"}},
      {"edited data.txt takes effect", OldFilesAndDataTxt, {}, "", Table::FromDataTxt, true, all},
      // The list comes from "data2.dat"; the plain source beside it is the user's and stays.
      {"data2.txt beside data2.dat",
       [](const TemporaryDirectory& dir) {
         OldFiles(dir);
         dir.Write("data2.txt", "Other\r\nNot the list.\r\n~~~\r\n");
       },
       {},
       "",
       Table::FromOldDataTxt,
       true,
       {"data.dat", "data2.dat", "data2.txt"}},
      // Replaced by a rename, never written in place (root may write a read-only file): a second
      // name for the old "data.dat" keeps the old bytes.
      {"read-only data.dat in a writable folder",
       [](const TemporaryDirectory& dir) {
         OldFilesAndDataTxt(dir);
         std::filesystem::permissions(dir / "data.dat", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
         // The link shares the old file's inode. A rename gives "data.dat" a new inode and leaves
         // this one alone, while a write in place would change both names, which the comparison
         // with the earlier contents below would catch.
         std::filesystem::create_hard_link(dir / "data.dat", dir / "old data.dat");
       },
       {},
       "",
       Table::FromDataTxt,
       true,
       {"data.txt", "data.dat", "data2.dat", "old data.dat"}},
      {"no data files at all",
       [](const TemporaryDirectory&) {},
       {},
       "EInOutError: File not found",
       Table::Empty,
       false,
       {}},
      {"data.txt cannot be opened",
       OldFilesAndDataTxt,
       {{Kind::FailOpen, "data.txt", 0, EACCES}},
       "EInOutError: File access denied",
       Table::Empty,
       false,
       all},
      {"data.dat cannot be created",
       OldFilesAndDataTxt,
       {{Kind::FailCreate, "data.dat", 0, EROFS}},
       "EInOutError: File access denied",
       Table::Empty,
       false,
       all},
      {"data.dat is a directory",
       [](const TemporaryDirectory& dir) {
         dir.Write("data.txt", StartupDataTxt);
         std::filesystem::create_directory(dir / "data.dat");
       },
       {},
       "EInOutError: File access denied",
       Table::Empty,
       false,
       {"data.txt", "data.dat"}},
      {"data.txt fails half-way",
       OldFilesAndDataTxt,
       {{Kind::FailReadAfter, "data.txt", 10, EIO}},
       "EInOutError: I/O error 5",
       Table::Empty,
       false,
       all},
      {"disk full writing data.dat",
       OldFilesAndDataTxt,
       {{Kind::FailWriteAfter, "data.dat", 10, ENOSPC}},
       "EInOutError: Disk full",
       Table::Empty,
       false,
       all},
      {"data.dat cannot be renamed into place",
       OldFilesAndDataTxt,
       {{Kind::FailRename, "data.dat", 0, EXDEV}},
       "EInOutError: I/O error 18",
       Table::Empty,
       false,
       all},
      {"data.dat cannot be opened",
       OldFiles,
       {{Kind::FailOpen, "data.dat", 0, EMFILE}},
       "EInOutError: Too many open files",
       Table::Empty,
       false,
       {"data.dat", "data2.dat"}},
      {"neither dictionary file",
       [](const TemporaryDirectory& dir) { dir.Write("data.txt", StartupDataTxt); },
       {},
       "EFOpenError: Cannot open file %s/data2.txt",
       Table::FromDataTxt,
       false,
       {"data.txt", "data.dat"}},
      {"data2.dat cannot be created",
       Sources,
       {{Kind::FailCreate, "data2.dat", 0, EACCES}},
       "EFCreateError: Cannot create file %s/data2.dat",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.dat is a directory",
       [](const TemporaryDirectory& dir) {
         Sources(dir);
         // With a directory inside, "data2.dat" is not empty, so a plain remove cannot clear it
         // out of the way.
         std::filesystem::create_directories(dir / "data2.dat/inside");
       },
       {},
       "EFCreateError: Cannot create file %s/data2.dat",
       Table::FromDataTxt,
       false,
       {"data.txt", "data.dat", "data2.txt", "data2.dat"}},
      {"disk full writing data2.dat",
       Sources,
       {{Kind::FailWriteAfter, "data2.dat", 20, ENOSPC}},
       "EInOutError: Disk full",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.dat cannot be renamed into place",
       Sources,
       {{Kind::FailRename, "data2.dat", 0, EACCES}},
       "EFCreateError: Cannot create file %s/data2.dat",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"disk loses bytes of data2.dat",
       Sources,
       {{Kind::DropWritesAfter, "data2.dat", 20, 0}},
       "EFCreateError: Cannot create file %s/data2.dat",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.txt fails half-way",
       Sources,
       {{Kind::FailReadAfter, "data2.txt", 20, EIO}},
       "EInOutError: I/O error 5",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.txt ends before its size",
       Sources,
       {{Kind::EndReadAfter, "data2.txt", 20, 0}},
       "EInOutError: Read beyond end of file",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.dat cannot be opened",
       OldFilesAndDataTxt,
       {{Kind::FailOpen, "data2.dat", 0, EACCES}},
       "EFOpenError: Cannot open file %s/data2.dat",
       Table::FromDataTxt,
       false,
       all},
      {"data2.dat fails half-way",
       OldFilesAndDataTxt,
       {{Kind::FailReadAfter, "data2.dat", 16, EIO}},
       "EInOutError: I/O error 5",
       Table::FromDataTxt,
       false,
       all},
      {"data2.dat ends before its size",
       OldFilesAndDataTxt,
       {{Kind::EndReadAfter, "data2.dat", 16, 0}},
       "EInOutError: Read beyond end of file",
       Table::FromDataTxt,
       false,
       all},
      // Faults met while data.dat is rebuilt, and their neighbours.
      {"data.txt is a directory: there is no source",
       [](const TemporaryDirectory& dir) {
         OldFiles(dir);
         std::filesystem::create_directory(dir / "data.txt");
       },
       {},
       "",
       Table::FromOldDataTxt,
       true,
       all},
      {"writing data.dat fails",
       OldFilesAndDataTxt,
       {{Kind::FailWriteAfter, "data.dat", 7, EIO}},
       "EInOutError: I/O error 5",
       Table::Empty,
       false,
       all},
      {"disk full when data.dat is forced onto it",
       OldFilesAndDataTxt,
       {},
       "EInOutError: Disk full",
       Table::Empty,
       false,
       all,
       LateFaults::FailSync("data.dat", ENOSPC)},
      {"data.dat cannot be replaced",
       OldFilesAndDataTxt,
       {{Kind::FailRename, "data.dat", 0, EACCES}},
       "EInOutError: File access denied",
       Table::Empty,
       false,
       all},
      {"no room even for the new data.dat",
       OldFilesAndDataTxt,
       {{Kind::FailCreate, "data.dat", 0, ENOSPC}},
       "EInOutError: Disk full",
       Table::Empty,
       false,
       all},
      {"data.dat alone is a directory",
       [](const TemporaryDirectory& dir) { std::filesystem::create_directory(dir / "data.dat"); },
       {},
       "EInOutError: File access denied",
       Table::Empty,
       false,
       {"data.dat"}},
      {"data.dat is missing beside the dictionary",
       [](const TemporaryDirectory& dir) {
         OldFiles(dir);
         // The table comes before the dictionary, so a usable "data2.dat" does not help: the list
         // stays unloaded.
         std::filesystem::remove(dir / "data.dat");
       },
       {},
       "EInOutError: File not found",
       Table::Empty,
       false,
       {"data2.dat"}},
      {"data.dat read fails at once",
       OldFiles,
       {{Kind::FailReadAfter, "data.dat", 0, EIO}},
       "EInOutError: I/O error 5",
       Table::Empty,
       false,
       {"data.dat", "data2.dat"}},
      // Faults met while data2.dat is built beside an older data.dat.
      {"data2.txt cannot be opened",
       SourcesOverOldDataDat,
       {{Kind::FailOpen, "data2.txt", 0, EACCES}},
       "EFOpenError: Cannot open file %s/data2.txt",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.txt is a directory",
       [](const TemporaryDirectory& dir) {
         OldDataDat(dir);
         std::filesystem::create_directory(dir / "data2.txt");
       },
       {},
       "EFOpenError: Cannot open file %s/data2.txt",
       Table::FromOldDataTxt,
       false,
       {"data.dat", "data2.txt"}},
      {"data2.dat is a directory and data2.txt is missing",
       [](const TemporaryDirectory& dir) {
         OldDataDat(dir);
         // The directory does not count as an existing dictionary: the start turns to "data2.txt",
         // and the error names that file, not "data2.dat".
         std::filesystem::create_directory(dir / "data2.dat");
       },
       {},
       "EFOpenError: Cannot open file %s/data2.txt",
       Table::FromOldDataTxt,
       false,
       {"data.dat", "data2.dat"}},
      {"writing data2.dat fails",
       SourcesOverOldDataDat,
       {{Kind::FailWriteAfter, "data2.dat", 9, EIO}},
       "EInOutError: I/O error 5",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"disk full when data2.dat is forced onto it",
       SourcesOverOldDataDat,
       {},
       "EInOutError: Disk full",
       Table::FromDataTxt,
       false,
       sourcesAndTable,
       LateFaults::FailSync("data2.dat", ENOSPC)},
      {"reading data2.dat back fails",
       SourcesOverOldDataDat,
       {{Kind::FailReadAfter, "data2.dat", 8, EIO}},
       "EInOutError: I/O error 5",
       Table::FromDataTxt,
       false,
       sourcesAndTable},
      {"data2.txt cannot be deleted after a complete data2.dat",
       SourcesOverOldDataDat,
       {},
       "",
       Table::FromDataTxt,
       true,
       {"data.txt", "data.dat", "data2.txt", "data2.dat"},
       LateFaults::RefuseRemove("data2.txt")},
  };
  // Built once from the same source, to compare with. This works because the same text gives the
  // same bytes, which RebuildingDataDatGivesTheSameBytes checks.
  const std::string newDataDat = BuiltDataDat(StartupDataTxt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory dir;
    c.setup(dir);
    const auto before = Contents(dir);
    ResponseTable table;
    DictionaryList list;
    FaultyFileSystem faulty(real_, c.faults);
    // The two layers sit on top of each other: sync and remove faults come from the outer one, and
    // open, create, read, write and rename faults from the inner one over the real files.
    LateFaultFileSystem files(faulty, c.lateFaults);
    const std::string error = Outcome([&] { RunStartupSequence(dir.Path(), table, list, files); });
    EXPECT_EQ(error, WithDirectory(c.error, dir.Path()));
    // A named empty table keeps all branches below lvalues of one type, so rows refers to a table
    // without copying it.
    const Rows noRows = {};
    const Rows& rows = c.table == Table::FromDataTxt      ? DataRows
                       : c.table == Table::FromOldDataTxt ? OldDataRows
                                                          : noRows;
    EXPECT_EQ(TableDifference(table, rows), "");
    EXPECT_EQ(ListLines(list), c.listLoaded ? Data2Lines : std::vector<std::string>{"Memo3"});
    EXPECT_EQ(dir.Names(), c.namesAfter);

    // Whatever happened: "data.dat" is the old one or a whole new one; "data2.txt" is gone only
    // when a "data2.dat" that deciphers back to it is there; every other file is as it was.
    const auto after = Contents(dir);
    for (const auto& [name, content] : before) {
      if (!after.contains(name)) continue;
      if (name == "data.dat" && after.at(name) != content) {
        EXPECT_EQ(after.at(name), newDataDat) << "data.dat is neither the old nor a whole new one";
      } else {
        EXPECT_EQ(after.at(name), content) << name << " changed";
      }
    }
    // A directory named "data2.txt" has no bytes to decipher; its content reads as the marker
    // "<directory>".
    if (before.contains("data2.txt") && before.at("data2.txt") != "<directory>" &&
        !after.contains("data2.txt")) {
      EXPECT_EQ(Deciphered(dir, "data2.dat"), before.at("data2.txt"));
    }
  }
}

// The same source is built twice in one place and once in another directory, so neither an
// existing "data.dat" nor the path may influence the bytes.
TEST_F(StartupTest, RebuildingDataDatGivesTheSameBytes) {
  dir_.Write("data.txt", StartupDataTxt);
  TemporaryDirectory other;
  other.Write("data.txt", StartupDataTxt);
  PosixFileSystem files;
  BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
  const std::string first = dir_.Read("data.dat");
  BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
  BuildResponseFile(files, other / "data.txt", other / "data.dat");
  EXPECT_EQ(dir_.Read("data.dat"), first);
  EXPECT_EQ(other.Read("data.dat"), first);
}

// Each line of "data.dat" is the line encoding of one trimmed line, with one cipher for the
// whole file, and ends with CR LF: the stored lines are the cipher tests' vectors.
TEST_F(StartupTest, DataDatHoldsOneEncodedLinePerTrimmedLine) {
  // The expected lines depend on the passphrase chosen at build time, so other settings skip the
  // test instead of failing it.
  if (DataPassphrase != "Olvin, the dictionary with a personality") {
    GTEST_SKIP() << "the vectors hold for the default build settings only";
  }
  // Even an empty source gives one empty line. "hel\rlo" is stored exactly as "hello" is in the
  // first case, since its lone CR is dropped on reading.
  const struct {
    std::string name, text, stored;
  } cases[] = {
      {"trimmed lines", " hello\t\r\n \r\nwhat is a cat \nOlvin",
       "NaY9N+0=\r\n\r\nRWkNvRObAkOdwOt/8g==\r\nqAKITIk=\r\n"},
      {"empty text", "", "\r\n"},
      {"lone CR and char 26 end nothing", "hel\rlo\n\x1a", "NaY9N+0=\r\n"},
  };
  for (const auto& c : cases) {
    dir_.Write("data.txt", c.text);
    PosixFileSystem files;
    BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
    EXPECT_EQ(dir_.Read("data.dat"), c.stored) << c.name;
  }
}

// A table loaded from a "data.dat" built here is the table of the trimmed lines of "data.txt".
TEST_F(StartupTest, DataDatLoadsToTheTableOfTheTrimmedLines) {
  // An empty first line makes an empty row 0; a group of 28 lines keeps its first 26; the last
  // group needs no empty line after it.
  std::string text = "\r\n first \r\n";
  // Row 0 is empty, so it shows only through the others: without it, "first" would land in row 0.
  Rows rows = {{""}, {"first"}, {"\xe9t\xe9", "last"}};
  for (int i = 0; i < 27; ++i) {
    text += "reply " + std::to_string(i) + "\t\r\n";
    // The trigger and replies 0 to 24 make 26 cells; replies 25 and 26 are in the text but must
    // not reach the table.
    if (i < 25) rows[1].push_back("reply " + std::to_string(i));
  }
  // The opening CR LF ends the long group. The 0xE9 bytes check that characters above ASCII
  // survive trimming and the cipher at both ends of a line.
  text += "\r\n\xe9t\xe9\r\nlast";
  dir_.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
  LoadResponseFile(files, dir_ / "data.dat", table_);
  EXPECT_EQ(TableDifference(table_, rows), "");
}

// A "data.dat" of several megabytes, deciphered a run of lines at a time: lines of every length,
// one longer than a run, groups past the last row, and every cell as "data.txt" has it.
TEST_F(StartupTest, ALargeDataDatLoadsToTheTableOfItsLines) {
  // A fixed seed, and plain remainders instead of library distributions, whose results vary
  // between implementations, give the same text on every run.
  std::mt19937 random(20270103);
  std::string text;
  Rows rows;
  for (int group = 0; group < ResponseTable::Rows + 500; ++group) {
    std::vector<std::string> cells = {"trigger " + std::to_string(group)};
    const std::size_t replies = random() % 30;
    for (std::size_t reply = 0; reply < replies; ++reply) {
      // The first reply of group 7000, if it draws one, gets 2,621,440 letters; other replies get
      // 0 to 39.
      const std::size_t length = group == 7000 && reply == 0 ? (5 << 19) : random() % 40;
      // The number in front keeps a cell from being blank. At most 29 replies occur, so the
      // letters run from 'a' to '}' and trimming leaves each cell as it is.
      cells.push_back(std::to_string(reply));
      cells.back().append(length, static_cast<char>('a' + reply));
    }
    // Written before the row is cut to size, so the file has the surplus lines that the loader
    // must drop.
    for (const std::string& cell : cells) text.append(cell).append("\r\n");
    text += "\r\n";
    if (cells.size() > ResponseTable::Cells) cells.resize(ResponseTable::Cells);
    if (group < ResponseTable::Rows) rows.push_back(std::move(cells));
  }
  ASSERT_GT(text.size(), std::size_t{5} << 20);
  dir_.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
  LoadResponseFile(files, dir_ / "data.dat", table_);
  EXPECT_EQ(TableDifference(table_, rows), "");
  EXPECT_EQ(table_.RowsInUse(), ResponseTable::Rows);
}

TEST_F(StartupTest, RowsReadBeforeAFailureOfDataDatStay) {
  // Puts a good "data2.dat" in place, so the list would load if the failure did not stop the
  // start.
  WriteOldDataFiles(dir_);
  std::string text;
  constexpr int Groups = 3000;  // a "data.dat" well past the first 64 KiB read
  for (int group = 0; group < Groups; ++group) {
    text += "trigger " + std::to_string(group) + "\nreply\n\n";
  }
  dir_.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, dir_ / "data.txt", dir_ / "data.dat");
  // With "data.txt" present the start would rebuild "data.dat" instead of just loading it.
  std::filesystem::remove(dir_ / "data.txt");
  EXPECT_EQ(Start({{Kind::FailReadAfter, "data.dat", 64 * 1024, EIO}}), "EInOutError: I/O error 5");
  EXPECT_EQ(table_.Cell(0, 0), "trigger 0");
  EXPECT_EQ(table_.Cell(100, 1), "reply");
  // The last group lies beyond the 64 KiB that could be read, so its row stays empty while the
  // early rows are kept.
  EXPECT_EQ(table_.Cell(Groups - 1, 0), "");
  EXPECT_EQ(ListLines(list_), std::vector<std::string>{"Memo3"});
}

TEST_F(StartupTest, DataDatIsTheStreamFormOfTheDictionary) {
  Sources(dir_);
  ASSERT_EQ(Start(), "");
  const std::string stored = dir_.Read("data2.dat");
  // Equal sizes: the stored form of the dictionary adds neither header nor padding.
  ASSERT_EQ(stored.size(), StartupData2Txt.size());
  MemorySource source(stored);
  MemorySink plain;
  KeyedCipher cipher;
  cipher.DecipherStream(source, plain, static_cast<std::uint32_t>(stored.size()));
  EXPECT_EQ(plain.Bytes(), StartupData2Txt);
}

// Several pieces and parts and a tail: the dictionary loaded at its step gives the lines of its
// plain text, split byte by byte.
TEST_F(StartupTest, ALargeDictionaryLoadsAsItsPlainText) {
  std::string plain;
  // Stops at 3,145,729 bytes or more, so the resize below cuts and never pads with NULs.
  for (int entry = 0; plain.size() < (std::size_t{3} << 20) + 1; ++entry) {
    plain += "Word" + std::to_string(entry) + "\r\nIts meaning, number " + std::to_string(entry) +
             ".\r\n~~~\r\n";
  }
  plain.resize((std::size_t{3} << 20) + 1);  // ends inside a line, and not on a block boundary
  dir_.Write("data.txt", StartupDataTxt);
  dir_.Write("data2.txt", plain);
  ASSERT_EQ(Start(), "");
  const std::string stored = dir_.Read("data2.dat");
  MemorySource source(stored);
  MemorySink deciphered;
  KeyedCipher cipher;
  cipher.DecipherStream(source, deciphered, static_cast<std::uint32_t>(stored.size()));
  EXPECT_EQ(deciphered.Bytes(), plain);
  EXPECT_EQ(ListLines(list_), PlainLines(plain));
}

TEST_F(StartupTest, ATextTheListCannotTakeLeavesItsInitialLine) {
  Sources(dir_);
  DictionaryList small;
  FaultyFileSystem files(real_);
  EXPECT_THROW(
      {
        try {
          // The last argument is the capacity: 10 bytes against the 54 of the dictionary text. The
          // null argument means that nothing was read ahead.
          RunStartupSequence(dir_.Path(), table_, small, files, nullptr, 10);
        } catch (const EInvalidOperation& error) {
          EXPECT_STREQ(error.what(), "Text exceeds memo capacity");
          throw;
        }
      },
      EInvalidOperation);
  EXPECT_EQ(ListLines(small), std::vector<std::string>{"Memo3"});
  // The table step was complete before the list refused its text, so all rows are there.
  EXPECT_EQ(TableDifference(table_, DataRows), "");
}

// Whether random was seeded with a value from before to after: its next draws are those of one.
bool SeededBetween(ProgramRandom& random, std::uint32_t before, std::uint32_t after) {
  std::vector<std::uint32_t> draws;
  // With n = 2^31 a draw is the state shifted right by one, so eight of them leave hardly any room
  // for a wrong seed to match. The draws advance the caller's generator.
  for (int i = 0; i < 8; ++i) draws.push_back(random.Below(1u << 31));
  for (std::uint32_t seed = before; seed <= after; ++seed) {
    ProgramRandom candidate(seed);
    bool same = true;
    for (std::uint32_t draw : draws) same = same && candidate.Below(1u << 31) == draw;
    if (same) return true;
  }
  return false;
}

TEST_F(StartupTest, SeedsTheRandomGeneratorFirstFromTheTimeOfDay) {
  // An empty directory fails at the first file; a removed one before any file, as its path
  // cannot be read. The generator is seeded either way.
  const struct {
    const char* name;
    bool removed;
    std::string error;
  } cases[] = {{"empty directory", false, "EInOutError: File not found"},
               {"removed directory", true, "EInOutError: File not found"}};
  const auto saved = std::filesystem::current_path();
  for (const auto& c : cases) {
    TemporaryDirectory dir;
    std::filesystem::current_path(dir.Path());
    // Linux lets an empty directory go while it is current; afterwards its path can no longer be
    // read.
    if (c.removed) std::filesystem::remove(dir.Path());
    // Begins from seed 0, so the draws of a generator that was never seeded fall outside the
    // range, except right at midnight.
    ProgramRandom random(0);
    const std::uint32_t before = MillisecondsSinceMidnightUtc();
    const std::string outcome = Outcome([&] { RunStartupSequence(table_, list_, random); });
    const std::uint32_t after = MillisecondsSinceMidnightUtc();
    // Restored before the temporary directory is destroyed, and after a failed start too, since
    // Outcome has caught the error.
    std::filesystem::current_path(saved);
    EXPECT_EQ(outcome, c.error) << c.name;
    if (after < before) continue;  // ran across midnight
    EXPECT_TRUE(SeededBetween(random, before, after)) << c.name;
  }
}

TEST_F(StartupTest, RunsInTheCurrentDirectory) {
  Sources(dir_);
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  RunStartupSequence(table_, list_, random_);
  std::filesystem::current_path(saved);
  EXPECT_EQ(ListLines(list_), Data2Lines);
  // The dictionary source is gone, so the files were built where the process stood.
  EXPECT_EQ(dir_.Names(), (Names{"data.txt", "data.dat", "data2.dat"}));
}

}  // namespace
}  // namespace olvin
