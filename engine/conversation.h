// One conversation turn (Memo2KeyPress) and the idle prompt (Timer1Timer), over a window.
#pragma once

#include "engine/chat_window.h"
#include "engine/idle_prompt.h"
#include "engine/turn_answer.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

inline constexpr char EnterKey = 13;

class Conversation {
 public:
  Conversation(const ResponseTable& table, const DictionaryList& dictionary, RandomSource& random,
               ChatWindow& window);

  // Every key that produces a character in the input box. Enter runs a turn and is consumed
  // (key becomes 0); any other key is left to the box.
  void Memo2KeyPress(char& key);

  // A tick of the idle timer; it leaves a line that the user typed and has not sent.
  void Timer1Timer();

  // Which stage answered the latest turn; kind Nothing before the first turn.
  const TurnAnswer& LastAnswer() const { return lastAnswer_; }

 private:
  TurnAnswer RunTurn();

  const ResponseTable& table_;
  const DictionaryList& dictionary_;
  RandomSource& random_;
  ChatWindow& window_;
  IdlePrompt idlePrompt_;
  TurnAnswer lastAnswer_;
};

}  // namespace olvin
