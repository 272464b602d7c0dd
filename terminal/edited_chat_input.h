// The lines of a person at the terminal, read with a prompt, line editing (the arrow keys, Home,
// End, Ctrl+A, ...) and a history of the session's lines that the up and down arrows recall. The
// history lives in memory only: nothing is written to disk.
#pragma once

#include <histedit.h>

#include "terminal/chat_input.h"
#include "terminal/terminal.h"

namespace olvin {

class EditedChatInput final : public ChatInput {
 public:
  // Reads standard input and draws on standard output.
  explicit EditedChatInput(const char* program);
  ~EditedChatInput() override;
  EditedChatInput(const EditedChatInput&) = delete;
  EditedChatInput& operator=(const EditedChatInput&) = delete;

  // Shows the prompt and reads a line. Until the next read, keys typed meanwhile are held back
  // unseen, so that they do not land in the reply.
  std::optional<std::string> ReadLine() override;

 private:
  EditLine* editor_;
  History* history_;
  EchoHold echoHold_;
};

}  // namespace olvin
