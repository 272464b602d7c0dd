#include "terminal/edited_chat_input.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <new>

namespace olvin {

namespace {

constexpr int HistorySize = 500;

char* Prompt(EditLine*) {
  static char prompt[] = "> ";
  return prompt;
}

}  // namespace

EditedChatInput::EditedChatInput(const char* program) : echoHold_(STDIN_FILENO) {
  // The editor reads and measures characters in the terminal's encoding, which the locale names.
  std::setlocale(LC_CTYPE, "");
  history_ = history_init();
  editor_ = el_init(program, stdin, stdout, stderr);
  if (history_ == nullptr || editor_ == nullptr) {
    if (history_ != nullptr) history_end(history_);
    throw std::bad_alloc();
  }
  HistEvent event;
  history(history_, &event, H_SETSIZE, HistorySize);
  history(history_, &event, H_SETUNIQUE, 1);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_PROMPT, Prompt);
  el_set(editor_, EL_HIST, history, history_);
  // The terminal's settings are put back when a signal ends the program in the middle of a line.
  el_set(editor_, EL_SIGNAL, 1);
  // The person's own key bindings (~/.editrc), read only.
  el_source(editor_, nullptr);
}

EditedChatInput::~EditedChatInput() {
  echoHold_.Release();
  el_end(editor_);
  history_end(history_);
}

std::optional<std::string> EditedChatInput::ReadLine() {
  echoHold_.Release();
  int count = 0;
  const char* read = el_gets(editor_, &count);
  if (read == nullptr || count <= 0) {
    // Ctrl+D leaves the cursor after the prompt; the shell's prompt belongs on a row of its own.
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return std::nullopt;
  }
  std::string line(read, static_cast<std::size_t>(count));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty()) {
    HistEvent event;
    history(history_, &event, H_ENTER, line.c_str());
  }
  echoHold_.Hold();
  return line;
}

}  // namespace olvin
