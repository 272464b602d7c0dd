#include "knowledge/startup.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "knowledge/dictionary_file.h"
#include "knowledge/errors.h"
#include "knowledge/posix_file_system.h"
#include "knowledge/response_file.h"

namespace olvin {

namespace {

std::string CurrentDirectory() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) throw EInOutError::FromErrno(errno);
  return path;
}

}  // namespace

void RunStartupSequence(const std::string& directory, ResponseTable& table, DictionaryList& list,
                        FileSystem& files) {
  const auto path = [&directory](const char* name) { return directory + "/" + name; };
  if (files.FileExists(path("data.txt"))) {
    BuildResponseFile(files, path("data.txt"), path("data.dat"));
  }
  LoadResponseFile(files, path("data.dat"), table);
  if (!files.FileExists(path("data2.dat"))) {
    BuildDictionaryFile(files, path("data2.txt"), path("data2.dat"));
  }
  LoadDictionaryFile(files, path("data2.dat"), list);
}

void RunStartupSequence(ResponseTable& table, DictionaryList& list, ProgramRandom& random) {
  // First, so that a directory that cannot be read still leaves the replies varied.
  random.Seed(MillisecondsSinceMidnightUtc());
  PosixFileSystem files;
  RunStartupSequence(CurrentDirectory(), table, list, files);
}

}  // namespace olvin
