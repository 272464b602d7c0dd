// The idle prompt: the program puts the first reply of a random row into the input box and, when
// the box has the focus in the active window, presses Enter so that an ordinary turn answers it.
// A line that the user typed and has not sent is never thrown away: a tick that finds one leaves
// the box as it is, and the next tick tries again. Only a prompt line that the program put there
// itself, untouched since, may be replaced.
#pragma once

#include <optional>
#include <string>

#include "engine/chat_window.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

class IdlePrompt {
 public:
  // One tick of the idle timer. Neither stops nor restarts the timer: the turn that the Enter
  // starts does that, and a tick that leaves the user's line lets the timer run on.
  void Tick(const ResponseTable& table, RandomSource& random, ChatWindow& window);

  // A key was pressed in the input box: whatever it holds from now on is the user's.
  void KeyPressed() { placed_.reset(); }

 private:
  bool HoldsUsersLine(const ChatWindow& window) const;

  // The line this prompt put into the box, while no key has been pressed there since.
  std::optional<std::string> placed_;
};

}  // namespace olvin
