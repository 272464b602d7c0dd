// olvin-data chat: a conversation in the terminal over the data files of the current directory,
// through the same start-up sequence and conversation engine as the window.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/turn_answer.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "terminal/chat_input.h"
#include "terminal/terminal_chat_window.h"

namespace olvin {

struct ChatOptions {
  bool instant = false;               // no typing pauses
  std::optional<std::uint32_t> seed;  // replaces the time-of-day seed after start-up
  bool explain = false;               // say after each answer which row, entry or fallback gave it
  std::optional<double> pauseStepNs;  // replaces the build's typing pause step
};

// How the chat meets the terminal.
struct ChatTerminal {
  TerminalChatWindow::Sleep sleep;      // waits out a typing pause; none prints replies at once
  TerminalChatWindow::Columns columns;  // the width of the terminal that out shows; none when
                                        // out is not a terminal, which gets each reply whole
  bool greet = false;  // a person is at the keyboard: say first what Olvin is (needs columns)
};

// What answered a turn, in words: "row 3 (trigger "hello"), reply 2", ...
std::string ExplainAnswer(const TurnAnswer& answer, const ResponseTable& table,
                          const DictionaryList& dictionary);

// Reads lines from input until its end or "/quit", each answered as a turn. A failure of the
// start-up sequence is printed to errors, naming its file, and the chat goes on with what was
// loaded; when that is nothing (the failure came before the response table was loaded), it does
// not start and gives false.
bool RunChatCommand(const ChatOptions& options, ChatInput& input, std::ostream& out,
                    std::ostream& errors, const ChatTerminal& terminal);

}  // namespace olvin
