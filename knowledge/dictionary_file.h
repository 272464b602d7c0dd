// The dictionary file: the plain "data2.txt" enciphered as one stream into "data2.dat", and
// "data2.dat" deciphered into memory for the dictionary list. The plain dictionary is never
// written to disk.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "knowledge/dictionary_list.h"
#include "platform/file_system.h"

namespace olvin {

// Enciphers textPath into datPath and then deletes textPath. The new file replaces datPath only
// once it has been written whole and deciphers back to exactly the bytes of textPath; otherwise
// nothing of it stays and textPath is kept. Throws EFOpenError when textPath cannot be opened,
// EFCreateError when datPath cannot be created or does not read back, EInOutError when a read or
// write fails ("Disk full" on a full disk).
void BuildDictionaryFile(FileSystem& files, const std::string& textPath,
                         const std::string& datPath);

// datPath opened for reading. Throws EFOpenError when it cannot be opened.
std::unique_ptr<ReadableFile> OpenDictionaryFile(FileSystem& files, const std::string& datPath);

// The plain text of datPath, with the failures of OpenDictionaryFile and LoadDictionary's read.
std::string DecipherDictionaryFile(FileSystem& files, const std::string& datPath);

// The list of the deciphered datPath, with the failures of OpenDictionaryFile and LoadDictionary.
DictionaryList LoadDictionaryFile(FileSystem& files, const std::string& datPath,
                                  std::size_t capacity = DictionaryList::MaxTextBytes);

}  // namespace olvin
