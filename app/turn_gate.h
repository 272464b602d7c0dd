// Keeps the order of a turn whose reply is typed without blocking. While the reply plays, the
// rest of the turn's window operations wait, and so does every key press and idle tick that
// arrives; when it has played, the operations run first, then the held input, one at a time and
// in order, exactly as if the thread had been busy all along.
#pragma once

#include <deque>
#include <functional>

namespace olvin {

class TurnGate {
 public:
  using Action = std::function<void()>;

  bool Playing() const { return playing_; }
  // A typed reply begins to play.
  void BeginPlaying() { playing_ = true; }
  // The typed reply has played: the waiting operations run, then the held input, until one of
  // them plays another reply.
  void EndPlaying();

  // A window operation of the current turn: runs now, or after the reply while one plays.
  void Operate(Action operation);
  // A key press or an idle tick: handled now, or after the turn while a reply plays.
  void Input(Action input);

 private:
  void RunUntilPlaying(std::deque<Action>& actions);

  bool playing_ = false;
  std::deque<Action> operations_;
  std::deque<Action> input_;
};

}  // namespace olvin
