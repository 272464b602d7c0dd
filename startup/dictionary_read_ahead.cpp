#include "startup/dictionary_read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "knowledge/dictionary_file.h"
#include "knowledge/dictionary_load.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"

namespace olvin {

namespace {

// A file read in pieces, which ends early (as a file cut short) once the load is let go: a huge
// "data2.dat" is not read whole for a start-up that has already failed.
class UntilLetGo final : public ReadableFile {
 public:
  UntilLetGo(std::unique_ptr<ReadableFile> file, std::shared_ptr<std::atomic<bool>> letGo)
      : file_(std::move(file)), letGo_(std::move(letGo)) {}
  std::uint64_t Size() const override { return file_->Size(); }
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
    constexpr std::size_t Piece = std::size_t{8} << 20;
    std::size_t done = 0;
    while (done < count && !*letGo_) {
      const std::size_t read = file_->Read(buffer + done, std::min(Piece, count - done));
      if (read == 0) break;
      done += read;
    }
    return done;
  }

 private:
  std::unique_ptr<ReadableFile> file_;
  std::shared_ptr<std::atomic<bool>> letGo_;
};

}  // namespace

void DictionaryReadAhead::StartDetachedThread(std::function<void()> work) {
  std::thread(std::move(work)).detach();
}

DictionaryReadAhead::DictionaryReadAhead(const std::string& directory,
                                         std::shared_ptr<FileSystem> files,
                                         const ThreadStarter& startThread)
    : directory_(directory), letGo_(std::make_shared<std::atomic<bool>>(false)) {
  const std::string path = directory + "/data2.dat";
  if (!files->FileExists(path)) return;
  auto loaded = std::make_shared<std::promise<DictionaryList>>();
  std::future<DictionaryList> result = loaded->get_future();
  try {
    startThread([files = std::move(files), path, loaded, letGo = letGo_] {
      try {
        UntilLetGo file(OpenDictionaryFile(*files, path), letGo);
        loaded->set_value(LoadDictionary(file, DictionaryList::MaxTextBytes));
      } catch (...) {
        loaded->set_exception(std::current_exception());
      }
    });
  } catch (const std::system_error&) {
    return;  // no thread: the step loads the file in place
  }
  loaded_ = std::move(result);
}

std::unique_ptr<DictionaryReadAhead> DictionaryReadAhead::StartInCurrentDirectory() {
  char path[PATH_MAX];
  // Without a current directory the start-up sequence reports the failure itself.
  if (::getcwd(path, sizeof path) == nullptr) return nullptr;
  return std::make_unique<DictionaryReadAhead>(path, std::make_shared<PosixFileSystem>());
}

DictionaryList DictionaryReadAhead::Take(std::size_t capacity) {
  DictionaryList list = std::exchange(loaded_, {}).get();
  if (list.TextBytes() > capacity) throw EInvalidOperation("Text exceeds memo capacity");
  return list;
}

void DictionaryReadAhead::LetGo() {
  *letGo_ = true;
  loaded_ = {};
}

}  // namespace olvin
