#include "knowledge/dictionary_read_ahead.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "knowledge/dictionary_file.h"
#include "knowledge/parallel_split.h"
#include "knowledge/posix_file_system.h"

namespace olvin {

namespace {

// Stops a load whose result is no longer wanted between its large steps.
struct Stopped {};

// How long the work after the read waits for the program to let it go on (Proceed), at most.
constexpr std::chrono::seconds MaxHold{1};

// The read gives way to the program's own start, which it would otherwise slow on a machine of
// few cores. It runs on a thread of its own, as nice values belong to threads and cannot be
// lowered again: the work after it, which the program may wait for, keeps the normal priority.
constexpr int ReadNice = 10;

void ReadGivingWay(const std::function<void()>& read) {
  std::exception_ptr failure;
  std::thread reader([&] {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), ReadNice);
    try {
      read();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  reader.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

// The worker and what it shares with the thread that takes its result.
class DictionaryReadAhead::Load {
 public:
  Load(FileSystem& files, std::string path, Meanwhile meanwhile)
      : waitedFor_(meanwhile == Meanwhile::Waits),
        proceed_(waitedFor_),
        cores_(waitedFor_ ? CoreCount() : 1),
        worker_([this, &files, path = std::move(path)] { Run(files, path); }) {}
  ~Load() {
    Announce([this] { stop_ = true; });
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

  // Lets the work after the read begin.
  void Proceed() {
    Announce([this] { proceed_ = true; });
  }

  // Waits for the whole load; the list, or what it failed with.
  DictionaryList Finish() {
    // Somebody waits: the rest of the work takes every core, now.
    cores_ = CoreCount();
    Proceed();
    if (worker_.joinable()) worker_.join();
    if (failure_) std::rethrow_exception(failure_);
    return std::move(*loaded_);
  }

 private:
  void Run(FileSystem& files, const std::string& path) {
    // Until somebody waits for it, the load keeps to one core and leaves the others to the
    // window that opens meanwhile.
    const CoreBudgetScope budget(cores_);
    try {
      DictionaryList list;
      LoadDictionaryFile(files, path, list,
                         {.runRead = waitedFor_ ? nullptr : ReadGivingWay,
                          .read =
                              [this](std::size_t bytes) {
                                Announce([&] { bytes_ = bytes; });
                                HoldUntilLetGo();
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

  // The window opens on cores of its own: the deciphering waits until the program has shown it,
  // or somebody waits for the list, or MaxHold has passed.
  void HoldUntilLetGo() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, MaxHold, [this] { return proceed_ || stop_; });
  }

  void StopIfUnwanted() const {
    if (stop_.load(std::memory_order_relaxed)) throw Stopped{};
  }

  const bool waitedFor_;  // from the start
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::size_t> bytes_;  // once the file is read
  bool ended_ = false;
  bool proceed_;
  std::atomic<bool> stop_{false};
  std::atomic<unsigned> cores_;
  std::optional<DictionaryList> loaded_;
  std::exception_ptr failure_;
  std::thread worker_;  // last, so it starts when everything it writes to exists
};

// The list's share of a load it took: the load itself stays within reach of Proceed.
class TakenLoad final : public DictionaryList::Completion {
 public:
  explicit TakenLoad(std::shared_ptr<DictionaryReadAhead::Load> load) : load_(std::move(load)) {}
  DictionaryList Finish() override { return load_->Finish(); }

 private:
  std::shared_ptr<DictionaryReadAhead::Load> load_;
};

DictionaryReadAhead::DictionaryReadAhead(const std::string& directory, FileSystem& files,
                                         Meanwhile meanwhile)
    : directory_(directory) {
  const std::string path = directory + "/data2.dat";
  if (files.FileExists(path)) load_ = std::make_shared<Load>(files, path, meanwhile);
}

std::unique_ptr<DictionaryReadAhead> DictionaryReadAhead::StartInCurrentDirectory(
    Meanwhile meanwhile) {
  char path[PATH_MAX];
  // Without a current directory the start-up sequence reports the failure itself.
  if (::getcwd(path, sizeof path) == nullptr) return nullptr;
  auto files = std::make_unique<PosixFileSystem>();
  auto readAhead = std::make_unique<DictionaryReadAhead>(path, *files, meanwhile);
  readAhead->ownFiles_ = std::move(files);
  return readAhead;
}

DictionaryReadAhead::~DictionaryReadAhead() {
  Discard();
}

void DictionaryReadAhead::TakeInto(DictionaryList& list) {
  const std::shared_ptr<Load> load = std::move(load_);
  const std::size_t bytes = load->WaitForRead();
  if (bytes > list.Capacity()) {
    list.TakeLoaded(load->Finish());
  } else {
    taken_ = load;
    list.TakeLater(std::make_unique<TakenLoad>(load));
  }
}

void DictionaryReadAhead::Proceed() {
  if (const std::shared_ptr<Load> load = taken_.lock()) load->Proceed();
}

void DictionaryReadAhead::Discard() {
  load_.reset();
}

}  // namespace olvin
