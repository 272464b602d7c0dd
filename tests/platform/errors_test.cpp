/*
 * Checks the message texts of the error types: those made from a program code, those made from a
 * system errno and those made from a path. Codes and errno values are separate number ranges, and
 * FromErrno translates from the second to the first.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace olvin {
namespace {

TEST(ErrorsTest, InOutErrorMessagesFollowTheirCode) {
  const struct {
    int code;
    std::string message;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {0, "I/O error 0"},
  };
  for (const auto& c : cases) {
    const EInOutError error(c.code);
    EXPECT_EQ(error.what(), c.message) << "code " << c.code;
    EXPECT_EQ(error.Code(), c.code);
  }
}

TEST(ErrorsTest, SystemErrorsMapToProgramCodes) {
  // Several errno values share one message. EIO has no counterpart and keeps its number: on Linux
  // it is 5, yet it must read "I/O error 5" and not "File access denied", the text of program code
  // 5.
  const struct {
    int error;
    std::string message;
  } cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "Invalid filename"},
      {ENAMETOOLONG, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},
      {EPERM, "File access denied"},
      {EROFS, "File access denied"},
      {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},
      {EIO, "I/O error " + std::to_string(EIO)},
      {EFBIG, "I/O error " + std::to_string(EFBIG)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EInOutError::FromErrno(c.error).what(), c.message) << "errno " << c.error;
  }
}

TEST(ErrorsTest, FileErrorsNameThePath) {
  // The message is made from the path: a fault there would show the wrong file.
  EXPECT_STREQ(EFOpenError("/tmp/x/data2.txt").what(), "Cannot open file /tmp/x/data2.txt");
  EXPECT_STREQ(EFCreateError("/tmp/x/data2.dat").what(), "Cannot create file /tmp/x/data2.dat");
  // An empty path is accepted and leaves the blank at the end.
  EXPECT_STREQ(EFOpenError("").what(), "Cannot open file ");
}

}  // namespace
}  // namespace olvin
