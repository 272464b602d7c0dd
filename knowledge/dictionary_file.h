// The dictionary file: the plain "data2.txt" enciphered as one stream into "data2.dat", and
// "data2.dat" deciphered into memory for the dictionary list. The plain dictionary is never
// written to disk.
#pragma once

#include <functional>
#include <string>

#include "knowledge/dictionary_list.h"
#include "knowledge/file_system.h"

namespace olvin {

// Enciphers textPath into datPath and then deletes textPath. The new file replaces datPath only
// once it has been written whole and deciphers back to exactly the bytes of textPath; otherwise
// nothing of it stays and textPath is kept. Throws EFOpenError when textPath cannot be opened,
// EFCreateError when datPath cannot be created or does not read back, EInOutError when a read or
// write fails ("Disk full" on a full disk).
void BuildDictionaryFile(FileSystem& files, const std::string& textPath,
                         const std::string& datPath);

// The plain text of datPath. Throws EFOpenError when it cannot be opened and EInOutError when a
// read fails or delivers less than the file's size.
std::string DecipherDictionaryFile(FileSystem& files, const std::string& datPath);

// Calls a load makes around its large steps.
struct LoadSteps {
  // Runs the read of the file, given as read, where the caller likes (on a thread of lower
  // priority, say) and returns once it has ended, passing on what it threw. By default the read
  // runs in place.
  std::function<void(const std::function<void()>& read)> runRead;
  // Between the steps; either may throw to stop a load that is no longer wanted.
  std::function<void(std::size_t bytes)> read;  // the file is read whole, before deciphering
  std::function<void()> deciphered;             // before the lines are split and indexed
};

// Loads list from the deciphered datPath; on a failure the list keeps its content. Once the file
// is read, only a text past the list's capacity or a lack of memory can still fail.
void LoadDictionaryFile(FileSystem& files, const std::string& datPath, DictionaryList& list,
                        const LoadSteps& steps = {});

}  // namespace olvin
