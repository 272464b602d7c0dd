// The lines of a person at the terminal, read with a prompt, line editing (the arrow keys, Home,
// End, Ctrl+A, ...) and a history of the session's lines that the up and down arrows recall. The
// history lives in memory only: nothing is written to disk. Ctrl+C drops the line being edited
// and starts a fresh one, as shells and interpreters do; on an empty line it says how to leave,
// and a second Ctrl+C right after it ends the input, as Ctrl+D does.
#pragma once

#include <histedit.h>

#include <string>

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
  // What Ctrl+C did to the line that the editor returned.
  enum class Interrupt { None, Dropped, Hinted, Leave };
  static unsigned char OnInterrupt(EditLine* editor, int key);
  // A line entered with Enter: into the history, and the keys typed from now on held back.
  std::string Entered(std::string line);

  EditLine* editor_;
  History* history_;
  EchoHold echoHold_;
  Interrupt interrupt_ = Interrupt::None;
  // The last line read ended in the hint, so another Ctrl+C on an empty line ends the input.
  bool hinted_ = false;
};

}  // namespace olvin
