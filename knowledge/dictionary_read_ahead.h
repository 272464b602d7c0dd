// "data2.dat" read, deciphered and loaded into a dictionary list on a worker thread from the
// program's first moment, while the rest of the program starts. The start-up sequence takes it
// at its own dictionary step, once the file is read, so that whatever can fail is reported there
// and then, as without it. The deciphering and indexing wait until the window is shown (Proceed)
// and then go on in the background on one core; the list's first read waits for them, on every
// core.
#pragma once

#include <memory>
#include <string>

#include "knowledge/dictionary_list.h"
#include "knowledge/file_system.h"

namespace olvin {

class DictionaryReadAhead {
 public:
  // What the program does while the dictionary loads: it opens its window (the read gives way to
  // it, and the rest waits for Proceed and then keeps to one core until the list is read), or it
  // waits for the dictionary straight away (a terminal), so that the load takes every core at once.
  enum class Meanwhile { OpensWindow, Waits };

  // Starts reading directory + "/data2.dat" through files, which must outlive this object and
  // be safe to use from two threads. When the file does not exist (it is to be built from
  // "data2.txt"), nothing is read ahead.
  DictionaryReadAhead(const std::string& directory, FileSystem& files,
                      Meanwhile meanwhile = Meanwhile::OpensWindow);
  // The same for the process's current directory, on the real file system.
  static std::unique_ptr<DictionaryReadAhead> StartInCurrentDirectory(
      Meanwhile meanwhile = Meanwhile::OpensWindow);
  // Ends a load that was never taken (early) and gives its memory back.
  ~DictionaryReadAhead();
  DictionaryReadAhead(const DictionaryReadAhead&) = delete;
  DictionaryReadAhead& operator=(const DictionaryReadAhead&) = delete;

  // The directory it reads in, and whether it holds a load not yet taken.
  const std::string& Directory() const { return directory_; }
  bool Started() const { return load_ != nullptr; }

  // Waits until the file is read, or throws what opening or reading it threw. Then list takes the
  // load, which goes on in the background (DictionaryList::TakeLater); a text that might not fit
  // the list's capacity is waited for whole and refused here, as a load at this step refuses it.
  // Only once, after Started.
  void TakeInto(DictionaryList& list);
  // Ends the load, early when it can, and frees what it read; Started is then false.
  void Discard();

  // Lets the load taken by a list go on now: the window is shown. Without it, the load goes on
  // when the list is first read, or a second after the read.
  void Proceed();

  class Load;

 private:
  std::unique_ptr<FileSystem> ownFiles_;
  std::string directory_;
  std::shared_ptr<Load> load_;
  std::weak_ptr<Load> taken_;
};

}  // namespace olvin
