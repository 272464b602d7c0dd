#include "knowledge/dictionary_read_ahead.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "knowledge/posix_file_system.h"

namespace olvin {

// What the worker shares with the thread that takes its result: the read goes one way, the load
// made ready comes back, the finished load goes the first way again.
struct DictionaryReadAhead::Channels {
  std::shared_ptr<FileSystem> files;
  std::string path;
  std::promise<DictionaryFileLoad> read;
  std::future<DictionaryFileLoad> ready;
  std::promise<DictionaryFileLoad> finished;
  std::atomic<bool> stop{false};

  // Nothing in it throws: what the read throws is handed over, and the rest cannot fail.
  void Work() noexcept {
    try {
      read.set_value(ReadDictionaryFile(*files, path));
    } catch (...) {
      read.set_exception(std::current_exception());
      return;
    }
    DictionaryFileLoad load;
    try {
      load = ready.get();
    } catch (const std::future_error&) {
      return;  // discarded, or the step failed
    }
    FinishLoad(load, stop);
    finished.set_value(std::move(load));
  }
};

namespace {

// The list's share of the load: waits for the worker, or stops it between two pieces.
class BackgroundLoad final : public DictionaryList::Completion {
 public:
  explicit BackgroundLoad(std::shared_ptr<DictionaryReadAhead::Channels> channels)
      : channels_(std::move(channels)), finished_(channels_->finished.get_future()) {}
  ~BackgroundLoad() override {
    if (!finished_.valid()) return;
    channels_->stop = true;
    finished_.wait();
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  DictionaryList::Load Finish() noexcept override { return finished_.get().load; }
  bool Ready() const noexcept override {
    return finished_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

 private:
  std::shared_ptr<DictionaryReadAhead::Channels> channels_;
  std::future<DictionaryFileLoad> finished_;
};

}  // namespace

void DictionaryReadAhead::StartDetachedThread(std::function<void()> work) {
  std::thread(std::move(work)).detach();
}

DictionaryReadAhead::DictionaryReadAhead(const std::string& directory,
                                         std::shared_ptr<FileSystem> files,
                                         const ThreadStarter& startThread)
    : directory_(directory) {
  const std::string path = directory + "/data2.dat";
  if (!files->FileExists(path)) return;
  auto channels = std::make_shared<Channels>();
  channels->files = std::move(files);
  channels->path = path;
  channels->ready = ready_.get_future();
  read_ = channels->read.get_future();
  try {
    startThread([channels] { channels->Work(); });
  } catch (const std::system_error&) {
    Discard();  // no thread: the step loads the file in place
    return;
  }
  channels_ = std::move(channels);
}

std::unique_ptr<DictionaryReadAhead> DictionaryReadAhead::StartInCurrentDirectory() {
  char path[PATH_MAX];
  // Without a current directory the start-up sequence reports the failure itself.
  if (::getcwd(path, sizeof path) == nullptr) return nullptr;
  return std::make_unique<DictionaryReadAhead>(path, std::make_shared<PosixFileSystem>());
}

DictionaryReadAhead::~DictionaryReadAhead() {
  Discard();
}

void DictionaryReadAhead::TakeInto(DictionaryList& list) {
  DictionaryFileLoad load = std::exchange(read_, {}).get();
  MakeReady(load, list.Capacity());
  auto background = std::make_unique<BackgroundLoad>(channels_);
  ready_.set_value(std::move(load));
  list.TakeLater(std::move(background));
  Discard();
}

void DictionaryReadAhead::Discard() {
  read_ = {};
  ready_ = {};
  channels_.reset();
}

}  // namespace olvin
