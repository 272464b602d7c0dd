/*
 * Turns error numbers and paths into exceptions that carry their dialog text. A system error
 * enters through FromErrno, which maps it to a program code, and the public constructor then finds
 * the message for that code. Numbers that either table lacks get the generic text.
 */
#include "platform/errors.h"

#include <cerrno>
#include <utility>

namespace olvin {

namespace {

struct CodeMessage {
  int code;
  const char* message;
};

constexpr CodeMessage Messages[] = {
    {2, "File not found"},          {3, "Invalid filename"},          {4, "Too many open files"},
    {5, "File access denied"},      {100, "Read beyond end of file"}, {101, "Disk full"},
    {106, "Invalid numeric input"},
};

struct ErrnoCode {
  int error;
  int code;
};

constexpr ErrnoCode ErrnoCodes[] = {
    {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4},
    {EACCES, 5}, {EPERM, 5},   {EROFS, 5},        {EISDIR, 5}, {ENOSPC, 101},
};

std::string GenericMessage(int number) {
  return "I/O error " + std::to_string(number);
}

std::string MessageFor(int code) {
  for (const auto& entry : Messages) {
    if (entry.code == code) return entry.message;
  }
  return GenericMessage(code);
}

}  // namespace

// Both ways of making the error end in the private constructor, which lets FromErrno supply its
// own text without the message table.
EInOutError::EInOutError(int code) : EInOutError(code, MessageFor(code)) {}

EInOutError::EInOutError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

// ENOSPC, for example, becomes code 101 and so "Disk full".
EInOutError EInOutError::FromErrno(int error) {
  for (const auto& entry : ErrnoCodes) {
    if (entry.error == error) return EInOutError(entry.code);
  }
  // Unmapped system errors keep their own number, so EIO (5) does not pass for access denied.
  return EInOutError(error, GenericMessage(error));
}

EFOpenError::EFOpenError(const std::string& path)
    : std::runtime_error("Cannot open file " + path) {}

EFCreateError::EFCreateError(const std::string& path)
    : std::runtime_error("Cannot create file " + path) {}

EInvalidOperation::EInvalidOperation(const std::string& message) : std::runtime_error(message) {}

EOutOfMemory::EOutOfMemory() : std::runtime_error("Out of memory") {}

}  // namespace olvin
