// olvin-data chat on the standard streams, as a person or a script starts it.
#pragma once

#include "terminal/chat_command.h"

namespace olvin {

// Typed replies when standard output is a terminal, and a greeting, a prompt, line editing and a
// history when standard input is one too. Otherwise the lines are read as they come and each
// reply is printed whole.
// False when the chat could not start (see RunChatCommand).
bool RunChatOnStandardStreams(const ChatOptions& options);

}  // namespace olvin
