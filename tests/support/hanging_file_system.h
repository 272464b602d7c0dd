// The real file system, except that reading "data2.dat" waits, at its opening or at its first
// read as the test chooses, until the test lets it go on: a read that hangs (a FIFO, a disk that
// no longer answers). It tells whether a reader is held now and counts the bytes read from the
// file, so a test can tell that a load was still running, and how far it read.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/posix_file_system.h"

namespace olvin {

class HangingFileSystem final : public FileSystem {
 public:
  enum class Hold { AtOpen, AtFirstRead };

  explicit HangingFileSystem(std::shared_future<void> goOn, Hold hold = Hold::AtOpen)
      : state_(std::make_shared<State>(std::move(goOn), hold)) {}

  bool Holding() const { return state_->holding; }
  // Ready once a reader is first held.
  std::shared_future<void> Reached() const { return state_->reached; }
  std::uint64_t BytesRead() const { return state_->bytesRead; }

  bool FileExists(const std::string& path) override { return real_.FileExists(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    if (!path.ends_with("/data2.dat")) return real_.OpenRead(path);
    if (state_->hold == Hold::AtOpen) state_->Wait();
    return std::make_unique<HeldFile>(real_.OpenRead(path), state_);
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    return real_.Create(path);
  }
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    return real_.CreateUnique(prefix, path);
  }
  int RemoveUniques(const std::string& prefix) override { return real_.RemoveUniques(prefix); }
  void Rename(const std::string& from, const std::string& to) override { real_.Rename(from, to); }
  bool Remove(const std::string& path) override { return real_.Remove(path); }

 private:
  struct State {
    State(std::shared_future<void> goOn, Hold hold)
        : goOn(std::move(goOn)), hold(hold), reached(held.get_future().share()) {}
    void Wait() {
      holding = true;
      if (!heldOnce.exchange(true)) held.set_value();
      goOn.wait();
      holding = false;
    }
    std::shared_future<void> goOn;
    Hold hold;
    std::promise<void> held;
    std::atomic<bool> heldOnce{false};
    std::shared_future<void> reached;
    std::atomic<bool> holding{false};
    std::atomic<bool> firstRead{true};
    std::atomic<std::uint64_t> bytesRead{0};
  };

  class HeldFile final : public ReadableFile {
   public:
    HeldFile(std::unique_ptr<ReadableFile> file, std::shared_ptr<State> state)
        : file_(std::move(file)), state_(std::move(state)) {}
    std::uint64_t Size() const override { return file_->Size(); }
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
      if (state_->hold == Hold::AtFirstRead && state_->firstRead.exchange(false)) state_->Wait();
      const std::size_t read = file_->Read(buffer, count);
      state_->bytesRead += read;
      return read;
    }

   private:
    std::unique_ptr<ReadableFile> file_;
    std::shared_ptr<State> state_;
  };

  PosixFileSystem real_;
  std::shared_ptr<State> state_;
};

}  // namespace olvin
