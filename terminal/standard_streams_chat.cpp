/*
 * Chooses typing pauses, wrapping, greeting and line editing by whether standard output and input
 * are terminals, then runs the chat.
 */
#include "terminal/standard_streams_chat.h"

#include <unistd.h>

#include <iostream>
#include <thread>

#include "terminal/edited_chat_input.h"
#include "terminal/terminal.h"

namespace olvin {

bool RunChatOnStandardStreams(const ChatOptions& options) {
  ChatTerminal terminal;
  if (IsTerminal(STDOUT_FILENO)) {
    terminal.sleep = [](std::chrono::nanoseconds pause) { std::this_thread::sleep_for(pause); };
    terminal.columns = [] { return TerminalColumns(STDOUT_FILENO); };
  }
  // Needs both: the editor draws its prompt on standard output, where it would mix with replies
  // sent to a file.
  if (terminal.columns && IsTerminal(STDIN_FILENO)) {
    terminal.greet = true;
    EditedChatInput input("olvin-data");
    return RunChatCommand(options, input, std::cout, std::cerr, terminal);
  }
  StreamChatInput input(std::cin);
  return RunChatCommand(options, input, std::cout, std::cerr, terminal);
}

}  // namespace olvin
