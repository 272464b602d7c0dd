// The FileSystem of the running program, on POSIX files.
#pragma once

#include "platform/file_system.h"

namespace olvin {

// Holds no state of its own: each call goes straight to the system, and the files it hands out own
// their descriptors, so they stay usable after this object is gone.
class PosixFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override;
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix, std::string& path) override;
  int RemoveUniques(const std::string& prefix) override;
  void Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
};

}  // namespace olvin
