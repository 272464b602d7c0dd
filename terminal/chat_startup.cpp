#include "terminal/chat_startup.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <exception>
#include <memory>
#include <utility>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "startup/dictionary_read_ahead.h"
#include "startup/startup.h"

namespace olvin {

namespace {

// The real file system, keeping note of the file that the sequence works on. A failure of an
// operation or of an open file names its own file; any other failure (the dictionary's capacity,
// memory, the dictionary read ahead) is one of the step that last turned to a file.
class FileNoting final : public FileSystem {
 public:
  // Runs work on path; a failure names path, unless one before it named another.
  template <typename Work>
  decltype(auto) Noting(const std::string& path, Work&& work) {
    try {
      return std::forward<Work>(work)();
    } catch (...) {
      if (failed_.empty()) failed_ = path;
      throw;
    }
  }

  const std::string& FailedFile() const { return failed_.empty() ? current_ : failed_; }
  bool ReachedDictionary() const { return reachedDictionary_; }

  bool FileExists(const std::string& path) override {
    TurnTo(path);
    return files_.FileExists(path);
  }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    TurnTo(path);
    return std::make_unique<NotedReadable>(*this, path,
                                           Noting(path, [&] { return files_.OpenRead(path); }));
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    TurnTo(path);
    return std::make_unique<NotedWritable>(*this, path,
                                           Noting(path, [&] { return files_.Create(path); }));
  }
  // A temporary file stands for the file it is to replace, whose name it begins with.
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    TurnTo(prefix);
    return std::make_unique<NotedWritable>(
        *this, prefix, Noting(prefix, [&] { return files_.CreateUnique(prefix, path); }));
  }
  // Run first of all, for files left by an earlier start: no step's file yet.
  int RemoveUniques(const std::string& prefix) override { return files_.RemoveUniques(prefix); }
  void Rename(const std::string& from, const std::string& to) override {
    Noting(to, [&] { files_.Rename(from, to); });
  }
  bool Remove(const std::string& path) override { return files_.Remove(path); }

 private:
  class NotedReadable final : public ReadableFile {
   public:
    NotedReadable(FileNoting& files, std::string path, std::unique_ptr<ReadableFile> file)
        : files_(files), path_(std::move(path)), file_(std::move(file)) {}
    std::uint64_t Size() const override { return file_->Size(); }
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
      return files_.Noting(path_, [&] { return file_->Read(buffer, count); });
    }

   private:
    FileNoting& files_;
    std::string path_;
    std::unique_ptr<ReadableFile> file_;
  };

  class NotedWritable final : public WritableFile {
   public:
    NotedWritable(FileNoting& files, std::string path, std::unique_ptr<WritableFile> file)
        : files_(files), path_(std::move(path)), file_(std::move(file)) {}
    void Write(const std::uint8_t* data, std::size_t count) override {
      files_.Noting(path_, [&] { file_->Write(data, count); });
    }
    void Sync() override {
      files_.Noting(path_, [&] { file_->Sync(); });
    }
    void Close() override {
      files_.Noting(path_, [&] { file_->Close(); });
    }

   private:
    FileNoting& files_;
    std::string path_;
    std::unique_ptr<WritableFile> file_;
  };

  void TurnTo(const std::string& path) {
    current_ = path;
    // The dictionary's steps come after the table's load, which had to succeed to reach them.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == "data2.dat" || name == "data2.txt") reachedDictionary_ = true;
  }

  PosixFileSystem files_;
  std::string current_;
  std::string failed_;
  bool reachedDictionary_ = false;
};

std::string CurrentDirectory() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) throw EInOutError::FromErrno(errno);
  return path;
}

}  // namespace

ChatStartup StartChat(ResponseTable& table, DictionaryList& dictionary, ProgramRandom& random) {
  FileNoting files;
  std::string directory;
  try {
    // The dictionary is read on another core while the response table loads.
    const auto readAhead = DictionaryReadAhead::StartInCurrentDirectory();
    random.Seed(MillisecondsSinceMidnightUtc());
    directory = CurrentDirectory();
    RunStartupSequence(directory, table, dictionary, files, readAhead.get());
    return {};
  } catch (const std::exception& error) {
    std::string file = files.FailedFile();
    if (!directory.empty() && file.starts_with(directory + "/")) {
      file.erase(0, directory.size() + 1);
    }
    return {file.empty() ? error.what() : file + ": " + error.what(), !files.ReachedDictionary()};
  }
}

}  // namespace olvin
