// A FileSystem held in memory, so a fuzzer can run the file layer's own code on every input
// without touching the disk. A file is visible under its name from the moment it is created.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace olvin {

class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::string> files;

  bool FileExists(const std::string& path) override { return files.contains(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix, std::string& path) override;
  int RemoveUniques(const std::string& prefix) override;
  void Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override { return files.erase(path) != 0; }

 private:
  int created_ = 0;
};

}  // namespace olvin
