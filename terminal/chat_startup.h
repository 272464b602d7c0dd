// The chat's start-up: the window's start-up sequence in the current directory, with the
// dictionary read ahead the same way, but with a failure that says which data file it met
// ("data.dat: File not found"), as every other error of olvin-data names its file.
#pragma once

#include <string>

#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

struct ChatStartup {
  // "FILE: MESSAGE", FILE as it lies in the current directory, or the message alone when the
  // failure came before any file; empty when everything loaded.
  std::string failure;
  // The failure came before the response table was loaded, and the sequence stops at its first
  // failure, so neither data file was loaded.
  bool nothingLoaded = false;
};

// Seeds random from the time of day, then loads table and dictionary, waiting for the whole
// dictionary: a terminal has no window to open meanwhile.
ChatStartup StartChat(ResponseTable& table, DictionaryList& dictionary, ProgramRandom& random);

}  // namespace olvin
