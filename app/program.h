// The program from start to end: both windows, the start-up sequence and the event loop.
#pragma once

namespace olvin {

// Runs the program in an application object that exists; gives the exit code, 0 after Exit or
// after the main window was closed.
int RunProgram();

}  // namespace olvin
