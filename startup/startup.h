// The start-up sequence of the main window: seeds the random generator, builds and loads the
// response table and the dictionary list from the data files of one directory.
#pragma once

#include <cstddef>
#include <string>

#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "startup/dictionary_read_ahead.h"

namespace olvin {

// The loading steps, in this order: removes the temporary files that a killed rebuild of
// "data.dat" or "data2.dat" left behind; rebuilds "data.dat" when "data.txt" exists; loads
// "data.dat" into table; builds "data2.dat" from "data2.txt" when "data2.dat" does not exist;
// loads "data2.dat" into list. The first failure throws and ends the sequence; what was loaded
// before it stays.
//
// With readAhead (started on the same directory), an existing "data2.dat" is taken from it at the
// last step instead of being loaded there, and its failure is thrown at that step. However the
// sequence ends, readAhead is let go: a load never taken is not waited for. A text of more than
// capacity bytes is refused; a lack of memory at any step throws EOutOfMemory.
void RunStartupSequence(const std::string& directory, ResponseTable& table, DictionaryList& list,
                        FileSystem& files, DictionaryReadAhead* readAhead = nullptr,
                        std::size_t capacity = DictionaryList::MaxTextBytes);

// The whole start-up sequence: seeds random from the time of day before anything else, then the
// loading steps in the process's current directory, on the real file system.
void RunStartupSequence(ResponseTable& table, DictionaryList& list, ProgramRandom& random,
                        DictionaryReadAhead* readAhead = nullptr);

}  // namespace olvin
