// "data2.dat" read ahead by one worker thread from the program's first moment, while the rest of
// the program starts. The worker reads the file at the program's own priority, hands its size over,
// steps back to the lowest priority and deciphers it on every core at once; the start-up sequence
// takes the read at its own dictionary step, where everything that can still fail (the list's
// capacity, the memory of the lines and their index) is met, so every failure is reported there,
// as without the read-ahead. The worker then splits and indexes the text on every core.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "knowledge/dictionary_file.h"
#include "knowledge/dictionary_list.h"
#include "platform/file_system.h"

namespace olvin {

class DictionaryReadAhead {
 public:
  // Runs work on a new thread, which nobody joins; throws std::system_error when no thread can be
  // created.
  using ThreadStarter = std::function<void(std::function<void()> work)>;
  static void StartDetachedThread(std::function<void()> work);

  // Starts reading directory + "/data2.dat" through files. When the file does not exist (it is to
  // be built from "data2.txt"), or no thread can be started, nothing is read ahead.
  DictionaryReadAhead(const std::string& directory, std::shared_ptr<FileSystem> files,
                      const ThreadStarter& startThread = StartDetachedThread);
  // The same for the process's current directory, on the real file system.
  static std::unique_ptr<DictionaryReadAhead> StartInCurrentDirectory();
  // Lets go of a read never taken, without waiting for it (see Discard).
  ~DictionaryReadAhead();
  DictionaryReadAhead(const DictionaryReadAhead&) = delete;
  DictionaryReadAhead& operator=(const DictionaryReadAhead&) = delete;

  // The directory it reads in, and whether it holds a read not yet taken.
  const std::string& Directory() const { return directory_; }
  bool Started() const { return read_.valid(); }

  // Waits until the file is read, or throws what opening or reading it threw; then allocates the
  // rest of the load for list (throwing what that throws; a file larger than the list's capacity
  // waits for its decipher, as its text may end at a NUL) and lets list take it, to be finished
  // in the background. Only once, after Started.
  void TakeInto(DictionaryList& list);
  // Lets go of the read without waiting for it: a read that never ends (a hung disk) must not
  // hold up the program. The worker stops between two pieces of its work, frees what it read and
  // ends on its own.
  void Discard();

  struct Channels;

 private:
  std::string directory_;
  std::shared_ptr<Channels> channels_;
  std::future<std::size_t> read_;
  std::future<std::size_t> deciphered_;
  std::promise<DictionaryList::Load::Room> room_;
};

}  // namespace olvin
