// The idle prompt: the program puts the first reply of a random row into the input box and, when
// the box has the focus in the active window, presses Enter so that an ordinary turn answers it.
#pragma once

#include "engine/chat_window.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

// Neither stops nor restarts the idle timer: the turn that the Enter starts does that.
void PromptWhenIdle(const ResponseTable& table, RandomSource& random, ChatWindow& window);

}  // namespace olvin
