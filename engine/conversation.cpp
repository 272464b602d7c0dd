/*
 * Answers Enter by trying three stages in order: a trigger row, a dictionary entry, then the
 * fallback. They share the input box as working text, so the fallback sees whatever the dictionary
 * stage left there. An Enter pressed by the idle prompt takes the same path.
 */
#include "engine/conversation.h"

#include <string>

#include "engine/dictionary_query.h"
#include "engine/fallback.h"
#include "engine/idle_prompt.h"
#include "engine/trigger_reply.h"
#include "engine/typewriter.h"
#include "platform/text.h"

namespace olvin {

Conversation::Conversation(const ResponseTable& table, const DictionaryList& dictionary,
                           RandomSource& random, ChatWindow& window)
    : table_(table), dictionary_(dictionary), random_(random), window_(window) {}

void Conversation::Memo2KeyPress(char& key) {
  // Every key press restarts the full idle wait.
  window_.SetIdleTimer(false);
  idlePrompt_.KeyPressed();
  if (key != EnterKey) {
    window_.SetIdleTimer(true);
    return;
  }
  // The stages append lines or type into the pane, and TypeOutput expects it empty.
  window_.ClearOutput();
  lastAnswer_ = RunTurn();
  // Cleared after the turn because the stages read their text from the box.
  window_.ClearInput();
  key = 0;
  window_.SetIdleTimer(true);
}

void Conversation::Timer1Timer() {
  idlePrompt_.Tick(table_, random_, window_);
}

TurnAnswer Conversation::RunTurn() {
  const std::string input = window_.InputText();
  const TriggerMatch match = FindTriggerRow(table_, input);
  if (match.Matched()) {
    // A matched trigger ends the turn even when its reply is empty.
    const ReplyCell reply = ChooseTriggerReply(table_, match.row, random_);
    ShowTyped(window_, TypeTriggerReply(table_.Cell(reply.row, reply.cell), random_));
    return {AnswerKind::Trigger, reply, 0, Trim(input)};
  }
  if (const auto line = AnswerDictionaryQuery(window_, dictionary_)) {
    // The box now holds the stripped term, not the question as typed.
    return {AnswerKind::Entry, {}, *line, window_.InputText()};
  }
  return AnswerFallback(window_, dictionary_, table_, random_);
}

}  // namespace olvin
