// The file operations of the start-up sequence and the data tool. Every file access goes through
// a FileSystem, so tests can put a failing disk underneath. Failures throw EInOutError with the
// program's code for the system error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cipher/byte_stream.h"

namespace olvin {

// A file open for reading from its start. Read fills the whole buffer unless the file ends first.
class ReadableFile : public ByteSource {
 public:
  // The size when the file was opened.
  virtual std::uint64_t Size() const = 0;
};

// A file open for writing. Write stores every byte offered or throws: a device that takes only
// part of them is reported, never passed over.
class WritableFile : public ByteSink {
 public:
  // Forces what was written onto the disk.
  virtual void Sync() = 0;
  // Closes the file, reporting a failure of the last writes. The destructor closes a file that
  // was not closed, silently.
  virtual void Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether path names something other than a directory.
  virtual bool FileExists(const std::string& path) = 0;
  virtual std::unique_ptr<ReadableFile> OpenRead(const std::string& path) = 0;
  // Creates path, or empties the file of that name.
  virtual std::unique_ptr<WritableFile> Create(const std::string& path) = 0;
  // Creates a new file whose name is prefix followed by a unique suffix; path receives its name.
  virtual std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                                     std::string& path) = 0;
  // Removes the files named like those CreateUnique(prefix, ...) makes, and nothing else: what a
  // process killed while it wrote one left behind. Gives how many it removed; one it cannot
  // remove is passed over.
  virtual int RemoveUniques(const std::string& prefix) = 0;
  // Renames from to to, replacing the file to in one step.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Deletes path; false when it could not.
  virtual bool Remove(const std::string& path) = 0;
};

// The whole content of file. A file that delivers fewer bytes than its size is reported as a read
// beyond its end.
std::string ReadWholeFile(ReadableFile& file);

}  // namespace olvin
