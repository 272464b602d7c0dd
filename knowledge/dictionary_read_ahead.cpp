#include "knowledge/dictionary_read_ahead.h"

#include <unistd.h>

#include <climits>
#include <utility>

#include "knowledge/dictionary_file.h"
#include "knowledge/posix_file_system.h"

namespace olvin {

namespace {

// Stops a read whose result is no longer wanted between its large steps.
struct Stopped {};

}  // namespace

DictionaryReadAhead::DictionaryReadAhead(const std::string& directory, FileSystem& files)
    : directory_(directory) {
  const std::string path = directory + "/data2.dat";
  if (!files.FileExists(path)) return;
  worker_ = std::thread([this, &files, path] { Load(files, path); });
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

void DictionaryReadAhead::Load(FileSystem& files, const std::string& path) {
  try {
    DictionaryList list;
    LoadDictionaryFile(files, path, list, [this] {
      if (stop_.load(std::memory_order_relaxed)) throw Stopped{};
    });
    loaded_.emplace(std::move(list));
  } catch (const Stopped&) {
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void DictionaryReadAhead::TakeInto(DictionaryList& list) {
  if (worker_.joinable()) worker_.join();
  const std::exception_ptr failure = std::exchange(failure_, nullptr);
  std::optional<DictionaryList> loaded = std::exchange(loaded_, std::nullopt);
  if (failure) std::rethrow_exception(failure);
  if (loaded) list.TakeLoaded(std::move(*loaded));
}

void DictionaryReadAhead::Discard() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  loaded_.reset();
  failure_ = nullptr;
}

}  // namespace olvin
