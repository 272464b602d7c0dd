// "data2.dat" loaded ahead on a thread of its own from the program's first moment, while the rest
// of the program starts: read, deciphered, split and indexed on every allowed core. The start-up
// sequence takes the finished list, or the failure of its load, at its own dictionary step, so
// every failure is reported there, in its order, as without the read-ahead; nothing of the load
// is left for after that step.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "knowledge/dictionary_list.h"
#include "platform/file_system.h"

namespace olvin {

class DictionaryReadAhead {
 public:
  // Runs work on a new thread, which nobody joins; throws std::system_error when no thread can be
  // created.
  using ThreadStarter = std::function<void(std::function<void()> work)>;
  static void StartDetachedThread(std::function<void()> work);

  // Starts loading directory + "/data2.dat" through files. When the file does not exist (it is to
  // be built from "data2.txt"), or no thread can be started, nothing is loaded ahead.
  DictionaryReadAhead(const std::string& directory, std::shared_ptr<FileSystem> files,
                      const ThreadStarter& startThread = StartDetachedThread);
  // The same for the process's current directory, on the real file system.
  static std::unique_ptr<DictionaryReadAhead> StartInCurrentDirectory();
  // Lets go of a load never taken (see LetGo).
  ~DictionaryReadAhead() { LetGo(); }
  DictionaryReadAhead(const DictionaryReadAhead&) = delete;
  DictionaryReadAhead& operator=(const DictionaryReadAhead&) = delete;

  // The directory it loads in, and whether it holds a load not yet taken.
  const std::string& Directory() const { return directory_; }
  bool Started() const { return loaded_.valid(); }

  // Waits for the load and gives its list, or throws what the load threw; EInvalidOperation "Text
  // exceeds memo capacity" when its text is more than capacity bytes. Only once, after Started.
  DictionaryList Take(std::size_t capacity = DictionaryList::MaxTextBytes);
  // Lets go of the load without waiting for it: a read that never ends (a hung disk) must not
  // hold up the program. The thread reads no further than the piece it is reading, and ends on
  // its own.
  void LetGo();

 private:
  std::string directory_;
  std::shared_ptr<std::atomic<bool>> letGo_;
  std::future<DictionaryList> loaded_;
};

}  // namespace olvin
