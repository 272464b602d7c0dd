// The program from start to end: both windows, the start-up sequence and the event loop.
#pragma once

#include "startup/dictionary_read_ahead.h"

namespace olvin {

// Runs the program in an application object that exists; gives the exit code, 0 after Exit or
// after the main window was closed. readAhead, when given, is the dictionary read ahead in the
// current directory; the start-up sequence takes it and lets it go.
int RunProgram(DictionaryReadAhead* readAhead = nullptr);

}  // namespace olvin
