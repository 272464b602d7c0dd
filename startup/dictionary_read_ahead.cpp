#include "startup/dictionary_read_ahead.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/posix_file_system.h"

namespace olvin {

namespace {

// How far the worker steps back once the file is read. Deciphering takes both cores for a fifth
// of a second, just when the window is being made: the main thread must come first.
constexpr int kBackgroundNice = 19;

// Lowers the calling thread's priority (and that of the threads it starts) below the main
// thread's. Where the system refuses, the work runs as it is.
void StepBack() noexcept {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  if (errno == 0) {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice + kBackgroundNice);
  }
}

}  // namespace

// What the worker shares with the thread that takes its result: the size of the file read and
// of its content deciphered go one way, the room for its lines comes back, the finished load goes
// the first way again.
struct DictionaryReadAhead::Channels {
  std::shared_ptr<FileSystem> files;
  std::string path;
  std::promise<std::size_t> read;
  std::promise<std::size_t> deciphered;
  std::future<DictionaryList::Load::Room> room;
  std::promise<DictionaryList::Load> finished;
  std::atomic<bool> stop{false};

  // Nothing in it throws: what the read throws is handed over, and the rest cannot fail. The
  // file is deciphered as soon as it is read, while the start-up step that takes it may still
  // be far off.
  void Work() noexcept {
    DictionaryFileLoad file;
    try {
      file = ReadDictionaryFile(*files, path);
    } catch (...) {
      read.set_exception(std::current_exception());
      return;
    }
    read.set_value(file.load.Size());
    StepBack();
    DecipherRead(file, stop);
    const std::size_t content = file.load.ContentSize();
    deciphered.set_value(content);
    DictionaryList::Load::Room space;
    try {
      space = room.get();
    } catch (const std::future_error&) {
      return;  // discarded, or the step failed
    }
    file.load.Take(std::move(space));
    file.load.Build(content, stop);
    finished.set_value(std::move(file.load));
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

  DictionaryList::Load Finish() noexcept override { return finished_.get(); }
  bool Ready() const noexcept override {
    return finished_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

 private:
  std::shared_ptr<DictionaryReadAhead::Channels> channels_;
  std::future<DictionaryList::Load> finished_;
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
  channels->room = room_.get_future();
  read_ = channels->read.get_future();
  deciphered_ = channels->deciphered.get_future();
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
  const std::size_t size = std::exchange(read_, {}).get();
  auto room = RoomFor(size, list.Capacity(), [this] { return deciphered_.get(); });
  auto background = std::make_unique<BackgroundLoad>(channels_);
  room_.set_value(std::move(room));
  list.TakeLater(std::move(background));
  channels_.reset();  // the list's to stop now
  Discard();
}

void DictionaryReadAhead::Discard() {
  if (channels_) channels_->stop = true;
  channels_.reset();
  read_ = {};
  deciphered_ = {};
  room_ = {};
}

}  // namespace olvin
