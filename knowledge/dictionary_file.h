// The dictionary file: the plain "data2.txt" enciphered as one stream into "data2.dat", and
// "data2.dat" deciphered into memory for the dictionary list. The plain dictionary is never
// written to disk.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "knowledge/cbc_pieces.h"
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

// The plain text of datPath. Throws EFOpenError when it cannot be opened and EInOutError when a
// read fails or delivers less than the file's size.
std::string DecipherDictionaryFile(FileSystem& files, const std::string& datPath);

// Loads list from the deciphered datPath; on a failure the list keeps its content.
void LoadDictionaryFile(FileSystem& files, const std::string& datPath, DictionaryList& list);

// LoadDictionaryFile in three parts, for a load that runs partly on another thread: read, at
// the dictionary step make ready (whatever can still fail), then finish (which cannot fail).
struct DictionaryFileLoad {
  DictionaryList::Load load;
  std::vector<CbcPiece> pieces;  // one for each piece the text is deciphered in
  bool deciphered = false;
};

// Opens datPath and reads it whole into memory of its own, with the failures of
// LoadDictionaryFile's opening and reading.
DictionaryFileLoad ReadDictionaryFile(FileSystem& files, const std::string& datPath);
// Deciphers the file where it lies, on every core. Ends between pieces once stop is set.
void DecipherRead(DictionaryFileLoad& file, const std::atomic<bool>& stop) noexcept;
// Checks that the text of a file of fileSize bytes fits a list of capacity bytes and allocates
// the rest of its load's memory, with the failures of LoadDictionaryFile past the read. A file
// larger than capacity may still fit, since a NUL may end its text earlier: contentSize then
// gives the size of its deciphered content.
DictionaryList::Load::Room RoomFor(std::size_t fileSize, std::size_t capacity,
                                   const std::function<std::size_t()>& contentSize);
// RoomFor for a file read, deciphering it when it must, taken into its load.
void MakeReady(DictionaryFileLoad& file, std::size_t capacity);
// Deciphers, splits into lines and indexes, on every core. Ends between pieces once stop is set.
void FinishLoad(DictionaryFileLoad& file, const std::atomic<bool>& stop) noexcept;

}  // namespace olvin
