// Names the input file in the errors of reading it. The commands name their output file in every
// other error; without this, a failed read of "data.txt" would be reported against "data.dat".
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "tools/file_context.h"

namespace olvin {

class InputNamingFileSystem final : public FileSystem {
 public:
  explicit InputNamingFileSystem(FileSystem& files) : files_(files) {}

  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    return std::make_unique<NamedFile>(
        path, WithFileContext(path, [&] { return files_.OpenRead(path); }));
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    return files_.Create(path);
  }
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    return files_.CreateUnique(prefix, path);
  }
  int RemoveUniques(const std::string& prefix) override { return files_.RemoveUniques(prefix); }
  void Rename(const std::string& from, const std::string& to) override { files_.Rename(from, to); }
  bool Remove(const std::string& path) override { return files_.Remove(path); }

 private:
  class NamedFile final : public ReadableFile {
   public:
    NamedFile(std::string path, std::unique_ptr<ReadableFile> file)
        : path_(std::move(path)), file_(std::move(file)) {}
    std::uint64_t Size() const override { return file_->Size(); }
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
      return WithFileContext(path_, [&] { return file_->Read(buffer, count); });
    }

   private:
    std::string path_;
    std::unique_ptr<ReadableFile> file_;
  };

  FileSystem& files_;
};

}  // namespace olvin
