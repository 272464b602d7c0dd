// "data2.dat" read, deciphered and loaded into a dictionary list on a worker thread from the
// program's first moment, while the rest of the program starts. The start-up sequence takes the
// result only at its own dictionary step, so what it reports, and when, stays as without it.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "knowledge/dictionary_list.h"
#include "knowledge/file_system.h"

namespace olvin {

class DictionaryReadAhead {
 public:
  // Starts reading directory + "/data2.dat" through files, which must outlive this object and
  // be safe to use from two threads. When the file does not exist (it is to be built from
  // "data2.txt"), nothing is read ahead.
  DictionaryReadAhead(const std::string& directory, FileSystem& files);
  // The same for the process's current directory, on the real file system.
  static std::unique_ptr<DictionaryReadAhead> StartInCurrentDirectory();
  // Ends the worker (early, when its result was never taken) and gives its memory back.
  ~DictionaryReadAhead();
  DictionaryReadAhead(const DictionaryReadAhead&) = delete;
  DictionaryReadAhead& operator=(const DictionaryReadAhead&) = delete;

  // The directory it reads in, and whether it reads at all.
  const std::string& Directory() const { return directory_; }
  bool Started() const { return worker_.joinable() || loaded_ || failure_; }

  // Waits for the worker; then moves the loaded list into list (which takes it as a load of the
  // same text would, capacity included) or throws what loading it threw. Only once, after
  // Started.
  void TakeInto(DictionaryList& list);
  // Ends the worker, early when it can, and frees what it read; Started is then false.
  void Discard();

 private:
  void Load(FileSystem& files, const std::string& path);

  std::unique_ptr<FileSystem> ownFiles_;
  std::string directory_;
  std::atomic<bool> stop_{false};
  std::optional<DictionaryList> loaded_;
  std::exception_ptr failure_;
  std::thread worker_;  // last, so it starts when everything it writes to exists
};

}  // namespace olvin
