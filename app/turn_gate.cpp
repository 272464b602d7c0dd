/*
 * Holds actions back while playing_ is set; draining rechecks the flag before each one.
 */
#include "app/turn_gate.h"

#include <utility>

namespace olvin {

void TurnGate::EndPlaying() {
  playing_ = false;
  RunUntilPlaying(operations_);
  RunUntilPlaying(input_);
}

void TurnGate::Operate(Action operation) {
  if (playing_) {
    operations_.push_back(std::move(operation));
  } else {
    operation();
  }
}

void TurnGate::Input(Action input) {
  // Older input may still be waiting mid-drain, and new input must not overtake it.
  if (playing_ || !input_.empty()) {
    input_.push_back(std::move(input));
  } else {
    input();
  }
}

void TurnGate::RunUntilPlaying(std::deque<Action>& actions) {
  while (!playing_ && !actions.empty()) {
    // Dequeued before it runs, because next() may reenter and change the deque.
    Action next = std::move(actions.front());
    actions.pop_front();
    next();
  }
}

}  // namespace olvin
