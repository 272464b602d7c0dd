#include "knowledge/dictionary_read_ahead.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "knowledge/dictionary_file.h"
#include "knowledge/posix_file_system.h"

namespace olvin {

namespace {

// Stops a load whose result is no longer wanted between its large steps.
struct Stopped {};

}  // namespace

// The worker and what it shares with the thread that takes its result.
class DictionaryReadAhead::Load final : public DictionaryList::Completion {
 public:
  Load(FileSystem& files, std::string path)
      : worker_([this, &files, path = std::move(path)] { Run(files, path); }) {}
  ~Load() override {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  // Waits until the file is read whole, or throws what opening or reading it threw. The file's
  // size.
  std::size_t WaitForRead() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return bytes_ || ended_; });
    if (!bytes_) std::rethrow_exception(failure_);
    return *bytes_;
  }

  DictionaryList Finish() override {
    if (worker_.joinable()) worker_.join();
    if (failure_) std::rethrow_exception(failure_);
    return std::move(*loaded_);
  }

 private:
  void Run(FileSystem& files, const std::string& path) {
    try {
      DictionaryList list;
      LoadDictionaryFile(files, path, list,
                         {.read =
                              [this](std::size_t bytes) {
                                Announce([&] { bytes_ = bytes; });
                                StopIfUnwanted();
                              },
                          .deciphered = [this] { StopIfUnwanted(); }});
      loaded_.emplace(std::move(list));
    } catch (const Stopped&) {
    } catch (...) {
      failure_ = std::current_exception();
    }
    Announce([this] { ended_ = true; });
  }

  template <typename Change>
  void Announce(Change change) {
    {
      const std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

  void StopIfUnwanted() const {
    if (stop_.load(std::memory_order_relaxed)) throw Stopped{};
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::size_t> bytes_;  // once the file is read
  bool ended_ = false;
  std::atomic<bool> stop_{false};
  std::optional<DictionaryList> loaded_;
  std::exception_ptr failure_;
  std::thread worker_;  // last, so it starts when everything it writes to exists
};

DictionaryReadAhead::DictionaryReadAhead(const std::string& directory, FileSystem& files)
    : directory_(directory) {
  const std::string path = directory + "/data2.dat";
  if (files.FileExists(path)) load_ = std::make_unique<Load>(files, path);
}

std::unique_ptr<DictionaryReadAhead> DictionaryReadAhead::StartInCurrentDirectory() {
  char path[PATH_MAX];
  // Without a current directory the start-up sequence reports the failure itself.
  if (::getcwd(path, sizeof path) == nullptr) return nullptr;
  auto files = std::make_unique<PosixFileSystem>();
  auto readAhead = std::make_unique<DictionaryReadAhead>(path, *files);
  readAhead->ownFiles_ = std::move(files);
  return readAhead;
}

DictionaryReadAhead::~DictionaryReadAhead() {
  Discard();
}

void DictionaryReadAhead::TakeInto(DictionaryList& list) {
  std::unique_ptr<Load> load = std::move(load_);
  const std::size_t bytes = load->WaitForRead();
  if (bytes > list.Capacity()) {
    list.TakeLoaded(load->Finish());
  } else {
    list.TakeLater(std::move(load));
  }
}

void DictionaryReadAhead::Discard() {
  load_.reset();
}

}  // namespace olvin
