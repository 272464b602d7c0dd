// A FileSystem that passes everything to another one, except the faults a test asks for: a disk
// that refuses to open or create a file, fails a read or a write part of the way, ends a file
// early, or loses written bytes without a word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace olvin {

struct FileFault {
  enum class Kind {
    FailOpen,         // OpenRead throws the error
    FailCreate,       // Create and CreateUnique throw the error
    FailReadAfter,    // reads deliver the first `bytes` bytes, then throw the error
    EndReadAfter,     // reads deliver the first `bytes` bytes, then report the end of the file
    FailWriteAfter,   // writes store the first `bytes` bytes, then throw the error
    DropWritesAfter,  // writes store the first `bytes` bytes and drop the rest, reporting nothing
    FailRename,       // Rename onto the file throws the error
  };
  Kind kind;
  // The file's name; it also matches the temporary files made beside it (name + "." + suffix).
  std::string name;
  std::uint64_t bytes = 0;
  int error = 0;
};

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real, std::vector<FileFault> faults = {})
      : real_(real), faults_(std::move(faults)) {}

  bool FileExists(const std::string& path) override { return real_.FileExists(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix, std::string& path) override;
  int RemoveUniques(const std::string& prefix) override { return real_.RemoveUniques(prefix); }
  void Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override { return real_.Remove(path); }

 private:
  const FileFault* Find(FileFault::Kind kind, const std::string& path) const;
  const FileFault* FindAny(std::initializer_list<FileFault::Kind> kinds,
                           const std::string& path) const;
  std::unique_ptr<WritableFile> WrapWritable(std::unique_ptr<WritableFile> file,
                                             const std::string& path);

  FileSystem& real_;
  std::vector<FileFault> faults_;
};

}  // namespace olvin
