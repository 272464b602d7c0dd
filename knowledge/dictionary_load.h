// The dictionary load, from the enciphered "data2.dat" to the list, in the order it runs: reserve
// the text and the ciphers of its pieces, read the file, decipher it in pieces on every allowed
// core, split it into lines and index them. The threads are started once for the whole load.
#pragma once

#include <cstddef>
#include <string_view>

#include "knowledge/dictionary_list.h"
#include "platform/file_system.h"
#include "platform/large_block.h"
#include "platform/work_team.h"

namespace olvin {

// The list of the enciphered dictionary in file, read from its start. Throws EInOutError when a
// read fails or delivers less than the file's size, EInvalidOperation "Text exceeds memo
// capacity" when the text, up to its first NUL, is more than capacity bytes (or the file more
// than a stream pass can count), and std::bad_alloc.
DictionaryList LoadDictionary(ReadableFile& file, std::size_t capacity);

// The plain text of the enciphered dictionary in file, deciphered on team, with the failures of
// LoadDictionary's read.
LargeArray<char> DecipherDictionary(ReadableFile& file, WorkTeam& team);

// The list of a plain text, up to its first NUL, with the failures of LoadDictionary past its
// read.
DictionaryList ListOfText(std::string_view text, std::size_t capacity);

}  // namespace olvin
