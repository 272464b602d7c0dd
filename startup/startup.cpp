#include "startup/startup.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>

#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"

namespace olvin {

namespace {

std::string CurrentDirectory() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) throw EInOutError::FromErrno(errno);
  return path;
}

// Lets go of a read-ahead when the sequence ends, however it ends: a load never taken is not
// waited for.
class ReadAheadRelease {
 public:
  explicit ReadAheadRelease(DictionaryReadAhead* readAhead) : readAhead_(readAhead) {}
  ~ReadAheadRelease() {
    if (readAhead_ != nullptr) readAhead_->LetGo();
  }
  ReadAheadRelease(const ReadAheadRelease&) = delete;
  ReadAheadRelease& operator=(const ReadAheadRelease&) = delete;

 private:
  DictionaryReadAhead* readAhead_;
};

void RunLoadingSteps(const std::string& directory, ResponseTable& table, DictionaryList& list,
                     FileSystem& files, DictionaryReadAhead* readAhead, std::size_t capacity) {
  const auto path = [&directory](const char* name) { return directory + "/" + name; };
  // A build killed half way leaves its temporary file, as large as the file it was to replace.
  files.RemoveUniques(path("data.dat"));
  files.RemoveUniques(path("data2.dat"));
  if (files.FileExists(path("data.txt"))) {
    BuildResponseFile(files, path("data.txt"), path("data.dat"));
  }
  LoadResponseFile(files, path("data.dat"), table);
  const bool built = !files.FileExists(path("data2.dat"));
  if (built) BuildDictionaryFile(files, path("data2.txt"), path("data2.dat"));
  // A file built just now was never read ahead.
  if (!built && readAhead != nullptr && readAhead->Started() &&
      readAhead->Directory() == directory) {
    list = readAhead->Take(capacity);
  } else {
    list = LoadDictionaryFile(files, path("data2.dat"), capacity);
  }
}

}  // namespace

void RunStartupSequence(const std::string& directory, ResponseTable& table, DictionaryList& list,
                        FileSystem& files, DictionaryReadAhead* readAhead, std::size_t capacity) {
  const ReadAheadRelease release(readAhead);
  try {
    RunLoadingSteps(directory, table, list, files, readAhead, capacity);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  }
}

void RunStartupSequence(ResponseTable& table, DictionaryList& list, ProgramRandom& random,
                        DictionaryReadAhead* readAhead) {
  const ReadAheadRelease release(readAhead);
  // First, so that a directory that cannot be read still leaves the replies varied.
  random.Seed(MillisecondsSinceMidnightUtc());
  PosixFileSystem files;
  RunStartupSequence(CurrentDirectory(), table, list, files, readAhead);
}

}  // namespace olvin
