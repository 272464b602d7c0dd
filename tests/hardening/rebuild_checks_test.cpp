// The checks around a rebuilt data file: a "data.dat" that does not read back as written never
// replaces the old one, and a start clears away the temporary files of killed rebuilds, exactly
// those and nothing that only looks like one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "built_data_files.h"
#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "startup/startup.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

using Names = std::set<std::string>;

const std::string OldText = "old\r\nold reply\r\n";
const std::string NewText = "hello\r\nhi there\r\n\r\nbye\r\nsee you\r\n";
const std::string Data2Txt = "Cat\r\nA small animal.\r\n~~~\r\n";

void WriteDataFiles(const TemporaryDirectory& dir) {
  dir.Write("data.dat", BuiltDataDat(OldText));
  dir.Write("data2.txt", Data2Txt);
  PosixFileSystem files;
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
}

// A disk that loses part of the new "data.dat" without a word, at its start, inside it and at its
// last byte.
TEST(DataDatReadBack, ANewFileThatDoesNotReadBackLeavesTheOldOne) {
  const std::string oldDataDat = BuiltDataDat(OldText);
  const std::size_t newSize = BuiltDataDat(NewText).size();
  for (const std::uint64_t kept : {std::uint64_t{0}, std::uint64_t{10}, newSize - 1}) {
    SCOPED_TRACE("bytes kept: " + std::to_string(kept));
    TemporaryDirectory dir;
    WriteDataFiles(dir);
    dir.Write("data.txt", NewText);
    PosixFileSystem real;
    FaultyFileSystem files(real, {{FileFault::Kind::DropWritesAfter, "data.dat", kept, 0}});
    ResponseTable table;
    DictionaryList list;
    try {
      RunStartupSequence(dir.Path(), table, list, files);
      ADD_FAILURE() << "the start succeeded";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + dir / "data.dat");
    }
    EXPECT_EQ(dir.Read("data.dat"), oldDataDat);
    EXPECT_EQ(dir.Read("data.txt"), NewText);
    EXPECT_EQ(dir.Names(), (Names{"data.txt", "data.dat", "data2.dat"}));
    // The sequence ended at the failed rebuild.
    EXPECT_EQ(table.RowsInUse(), 1);
    EXPECT_EQ(table.Cell(0, 0), "");
    EXPECT_EQ(list.LineCount(), 1u);
  }
}

// NewText's lines with blanks and tabs around them, which the rebuild trims.
const std::string PaddedText = " hello\t\r\nhi there \r\n \r\n\tbye\r\n  see you  \r\n";
// The "data.dat" of NewText's lines, made by tests/cipher/make_vectors.py with an independent
// Blowfish.
const std::string TrimmedDataDat = "NaY9N+0=\r\nWtGrlJPZBuM=\r\n\r\nwWNw\r\ncwQmhxN6JQ==\r\n";

TEST(DataDatReadBack, AWholeFileReplacesTheOldOne) {
  TemporaryDirectory dir;
  WriteDataFiles(dir);
  ASSERT_NE(dir.Read("data.dat"), TrimmedDataDat);
  dir.Write("data.txt", PaddedText);
  PosixFileSystem files;
  BuildResponseFile(files, dir / "data.txt", dir / "data.dat");
  EXPECT_EQ(dir.Read("data.dat"), TrimmedDataDat);
  EXPECT_EQ(dir.Names(), (Names{"data.txt", "data.dat", "data2.dat"}));
}

TEST(StaleTemporaries, AStartRemovesItsOwnAndNothingElse) {
  TemporaryDirectory dir;
  WriteDataFiles(dir);
  const Names ours{"data.dat.olvin-tmp-Ab3dE9xZ", "data2.dat.olvin-tmp-00000000",
                   "data2.dat.olvin-tmp-zzzzzzzz"};
  const Names lookalikes{
      "data.dat.original",             // a copy made by hand
      "data2.dat.12345678",            // no mark
      "data.dat.olvin-tmp-Ab3dE9x",    // one letter short
      "data.dat.olvin-tmp-Ab3dE9xZ1",  // one letter long
      "data.dat.olvin-tmp-Ab3dE9x_",   // not a letter or digit
      "data.dat.olvin-tmp-Ab3dE9x\xe9",
      "xdata.dat.olvin-tmp-Ab3dE9xZ",  // another file's
      "data.txt.olvin-tmp-Ab3dE9xZ",   // not a file the start writes
      "data2.txt.olvin-tmp-Ab3dE9xZ",
  };
  for (const auto& name : ours) dir.Write(name, "left by a killed build");
  for (const auto& name : lookalikes) dir.Write(name, "someone's");
  // Only plain files in the data folder itself are ours.
  std::filesystem::create_directory(dir / "data.dat.olvin-tmp-Folder12");
  std::filesystem::create_directory(dir / "sub");
  dir.Write("sub/data.dat.olvin-tmp-Ab3dE9xZ", "elsewhere");
  dir.Write("target", "a link's target");
  std::filesystem::create_symlink(dir / "target", dir / "data2.dat.olvin-tmp-LinkLink");

  PosixFileSystem files;
  ResponseTable table;
  DictionaryList list;
  RunStartupSequence(dir.Path(), table, list, files);

  Names expected = lookalikes;
  expected.insert({"data.dat", "data2.dat", "data.dat.olvin-tmp-Folder12", "sub", "target",
                   "data2.dat.olvin-tmp-LinkLink"});
  EXPECT_EQ(dir.Names(), expected);
  for (const auto& name : lookalikes) EXPECT_EQ(dir.Read(name), "someone's") << name;
  EXPECT_EQ(dir.Read("sub/data.dat.olvin-tmp-Ab3dE9xZ"), "elsewhere");
  EXPECT_EQ(dir.Read("target"), "a link's target");
  EXPECT_EQ(list.Line(0), "Cat");
}

// The names the file system gives its temporary files are the ones it clears away.
TEST(StaleTemporaries, WhatCreateUniqueMakesRemoveUniquesRemoves) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  std::vector<std::string> made(3);
  for (auto& path : made) files.CreateUnique(dir / "data2.dat", path)->Close();
  dir.Write("data2.dat", "kept");
  EXPECT_EQ(dir.Names().size(), 4u);
  EXPECT_EQ(files.RemoveUniques(dir / "data2.dat"), 3);
  EXPECT_EQ(dir.Names(), Names{"data2.dat"});
  EXPECT_EQ(files.RemoveUniques(dir / "data2.dat"), 0);
}

}  // namespace
}  // namespace olvin
