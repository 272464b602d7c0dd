/*
 * Runs the POSIX file system and the safe file replacement against real files in a temporary
 * directory. Failures are provoked through the system itself, with bad paths, a full device and a
 * file size limit, and are compared by message text. The replacement tests check that the target
 * changes only on Commit and that no temporary file stays behind, whichever way the replacement
 * ends.
 */
#include "platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/safe_replace_file.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

// The pointer is valid only as long as the string. A temporary passed here lives until the end of
// the full statement, which is long enough for a Write in the same statement.
const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

template <typename Action>
std::string InOutMessage(Action action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return error.what();
  }
  // Differs from each expected message, so an action that does not throw fails the comparison.
  return "no EInOutError";
}

TEST(PosixFileSystemTest, ADirectoryIsNotAFile) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  dir.Write("file", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(files.FileExists(dir / "file"));
  EXPECT_FALSE(files.FileExists(dir / "folder"));
  EXPECT_FALSE(files.FileExists(dir / "missing"));
}

TEST(PosixFileSystemTest, OpenAndCreateFailuresCarryTheProgramsMessages) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  dir.Write("file", "x");
  std::filesystem::create_directory(dir / "folder");
  // 300 characters exceed the usual limit of 255 bytes for one file name.
  const std::string tooLong = dir / std::string(300, 'n');
  // "file/x" uses a regular file as a directory, which the system reports differently from a
  // missing name.
  const struct {
    std::string name;
    std::function<void()> action;
    std::string message;
  } cases[] = {
      {"missing file", [&] { files.OpenRead(dir / "missing"); }, "File not found"},
      {"directory", [&] { files.OpenRead(dir / "folder"); }, "File access denied"},
      {"file as a directory", [&] { files.OpenRead(dir / "file/x"); }, "Invalid filename"},
      {"name too long", [&] { files.OpenRead(tooLong); }, "Invalid filename"},
      {"create in a missing directory", [&] { files.Create(dir / "none/x"); }, "File not found"},
      {"create over a directory", [&] { files.Create(dir / "folder"); }, "File access denied"},
      {"rename a missing file", [&] { files.Rename(dir / "missing", dir / "y"); },
       "File not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(InOutMessage(c.action), c.message) << c.name;
}

TEST(PosixFileSystemTest, WritesAndReadsBackWholeFiles) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  const std::string text(100000, 'q');
  auto out = files.Create(dir / "f");
  out->Write(Bytes(text), text.size());
  // Ends the writing before the file is opened again and its size is compared.
  out->Close();
  auto in = files.OpenRead(dir / "f");
  EXPECT_EQ(in->Size(), text.size());
  EXPECT_EQ(ReadWholeFile(*in), text);
  // Removing a missing file returns false and does not throw.
  EXPECT_FALSE(files.Remove(dir / "missing"));
  EXPECT_TRUE(files.Remove(dir / "f"));
  EXPECT_FALSE(dir.Has("f"));
}

TEST(PosixFileSystemTest, AFullDeviceIsReportedAsDiskFull) {
  PosixFileSystem files;
  // On Linux this device opens normally and refuses each write for lack of space, so the error
  // must come from Write.
  auto out = files.Create("/dev/full");
  const std::string text = "x";
  EXPECT_EQ(InOutMessage([&] { out->Write(Bytes(text), text.size()); }), "Disk full");
}

// A file size limit makes write() take only part of what it is offered: the rest must not be
// lost without a word.
TEST(PosixFileSystemTest, AShortWriteIsReported) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets write() fail with EFBIG instead.
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  auto out = files.Create(dir / "limited");
  rlimit limit = saved;
  // Lowers only the soft limit, so the saved value can be set again without special rights.
  limit.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const std::string text(5000, 'z');
  // The message is kept and checked later, because the limit holds for the whole process and must
  // be lifted first. Of the 5000 bytes 1000 fit, and the attempt to write the rest gives EFBIG.
  const std::string message = InOutMessage([&] { out->Write(Bytes(text), text.size()); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(message, "I/O error " + std::to_string(EFBIG));
  EXPECT_EQ(std::filesystem::file_size(dir / "limited"), 1000u);
}

TEST(SafeReplaceFileTest, CommitReplacesTheTargetAndLeavesNothingElse) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  dir.Write("target", "old");
  {
    SafeReplaceFile file(files, dir / "target");
    const std::string text = "new content";
    file.Sink().Write(Bytes(text), text.size());
    // The old content is still there, so the sink does not write into the target itself.
    EXPECT_EQ(dir.Read("target"), "old");
    file.Commit();
  }
  EXPECT_EQ(dir.Read("target"), "new content");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"target"});
}

TEST(SafeReplaceFileTest, AnUnfinishedReplacementLeavesTheTargetAsItWas) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  dir.Write("target", "old");
  {
    SafeReplaceFile file(files, dir / "target");
    // No Commit follows, so the end of the block must discard the seven bytes written.
    file.Sink().Write(Bytes("partial"), 7);
  }
  EXPECT_EQ(dir.Read("target"), "old");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"target"});
}

TEST(SafeReplaceFileTest, AFailedRenameRemovesTheTemporaryFile) {
  TemporaryDirectory dir;
  PosixFileSystem files;
  // A file cannot be renamed over a directory, which makes the last step of Commit fail.
  std::filesystem::create_directories(dir / "target/inside");
  {
    SafeReplaceFile file(files, dir / "target");
    file.Sink().Write(Bytes("x"), 1);
    EXPECT_THROW(file.Commit(), EInOutError);
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"target"});
}

}  // namespace
}  // namespace olvin
