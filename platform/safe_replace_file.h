// Replaces a file without ever leaving it half written: the new content goes to a temporary file
// in the same directory, which is forced onto the disk and then renamed over the target. Until
// that rename the target is untouched; on any failure the temporary file is removed.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace olvin {

class SafeReplaceFile {
 public:
  // Creates the temporary file beside target; throws EInOutError when it cannot.
  SafeReplaceFile(FileSystem& files, std::string target);
  // Removes the temporary file unless it has replaced the target.
  ~SafeReplaceFile();
  SafeReplaceFile(const SafeReplaceFile&) = delete;
  SafeReplaceFile& operator=(const SafeReplaceFile&) = delete;

  // Where the new content goes until Close.
  ByteSink& Sink() { return *file_; }
  const std::string& TemporaryPath() const { return temporaryPath_; }

  // Forces the new content onto the disk and closes the temporary file.
  void Close();
  // Renames the closed temporary file over the target.
  void ReplaceTarget();
  // Close, then ReplaceTarget.
  void Commit();

 private:
  FileSystem& files_;
  std::string target_;
  std::string temporaryPath_;
  std::unique_ptr<WritableFile> file_;
  bool replaced_ = false;
};

}  // namespace olvin
