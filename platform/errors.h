// The program's error classes. Each carries the message shown in the error dialog as what().
#pragma once

#include <stdexcept>
#include <string>

namespace olvin {

// A failed text-file or byte-file operation, with the program's error code.
class EInOutError : public std::runtime_error {
 public:
  // The code of a read that ends before the bytes it asked for.
  static constexpr int ReadBeyondEndOfFile = 100;

  // The message for code: 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
  // 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
  // 106 "Invalid numeric input", any other "I/O error <code>".
  explicit EInOutError(int code);
  // The error of a failed system call: ENOENT 2, ENOTDIR and ENAMETOOLONG 3, EMFILE and ENFILE 4,
  // EACCES, EPERM, EROFS and EISDIR 5, ENOSPC 101; any other errno gives "I/O error <errno>".
  static EInOutError FromErrno(int error);

  int Code() const { return code_; }

 private:
  EInOutError(int code, const std::string& message);
  int code_;
};

// "Cannot open file <path>"
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& path);
};

// "Cannot create file <path>"
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(const std::string& path);
};

class EInvalidOperation : public std::runtime_error {
 public:
  explicit EInvalidOperation(const std::string& message);
};

// "Out of memory": memory that could not be had, as the platform reports it.
class EOutOfMemory : public std::runtime_error {
 public:
  EOutOfMemory();
};

}  // namespace olvin
