// Typed lines run through the engine's own turn, one at a time, in a window that shows nothing:
// the check's figures and conversation cases need which stage answered, not what it typed.
#pragma once

#include <string>

#include "engine/chat_window.h"
#include "engine/conversation.h"
#include "engine/turn_answer.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

class TurnProbe {
 public:
  TurnProbe(const ResponseTable& table, const DictionaryList& dictionary);

  // The answer of a turn on typed, as it stands in the input box when Enter is pressed.
  const TurnAnswer& Answer(const std::string& typed);

 private:
  // Holds only the input box, which the turn reads and rewrites.
  class QuietWindow final : public ChatWindow {
   public:
    std::string InputText() const override { return input_; }
    void SetInputText(const std::string& text) override { input_ = text; }
    void ClearInput() override { input_.clear(); }
    void ClearOutput() override {}
    void AppendOutputLine(const std::string&) override {}
    void TypeOutput(const TypedReply&) override {}
    void SetIdleTimer(bool) override {}
    bool InputHasFocusInActiveWindow() const override { return false; }
    void PressEnter() override {}

   private:
    std::string input_;
  };

  QuietWindow window_;
  ProgramRandom random_;
  Conversation conversation_;
};

}  // namespace olvin
