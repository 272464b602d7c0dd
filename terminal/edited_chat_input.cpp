#include "terminal/edited_chat_input.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <new>

namespace olvin {

namespace {

constexpr int HistorySize = 500;
constexpr const char* LeaveHint = "(To leave, press Ctrl+C again or Ctrl+D, or type /quit.)\n";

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
  // Ctrl+C is a key of the editor while a line is edited, not a signal that ends the program.
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_SETTY, "-d", "-isig", nullptr);
  // Wide strings, which the editor keeps as given; it copies narrow ones and never frees them.
  el_wset(editor_, EL_ADDFN, L"olvin-interrupt", L"Drop the line, or say how to leave",
          OnInterrupt);
  el_set(editor_, EL_BIND, "^C", "olvin-interrupt", nullptr);
  // The person's own key bindings (~/.editrc), read only.
  el_source(editor_, nullptr);
}

unsigned char EditedChatInput::OnInterrupt(EditLine* editor, int) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  auto& input = *static_cast<EditedChatInput*>(data);
  const LineInfo* line = el_line(editor);
  const bool empty = line->buffer == line->lastchar;
  input.interrupt_ = !empty          ? Interrupt::Dropped
                     : input.hinted_ ? Interrupt::Leave
                                     : Interrupt::Hinted;
  // The line stays on the screen marked as shells mark it, and the editor ends it as at Enter,
  // which moves to a fresh row from wherever the cursor was in it.
  el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
  el_insertstr(editor, "^C");
  el_push(editor, "\n");
  return CC_REFRESH;
}

EditedChatInput::~EditedChatInput() {
  echoHold_.Release();
  el_end(editor_);
  history_end(history_);
}

std::optional<std::string> EditedChatInput::ReadLine() {
  echoHold_.Release();
  for (;;) {
    interrupt_ = Interrupt::None;
    int count = 0;
    const char* read = el_gets(editor_, &count);
    if (read == nullptr || count <= 0) {
      // Ctrl+D leaves the cursor after the prompt; the shell's prompt belongs on a row of its own.
      std::fputs("\n", stdout);
      std::fflush(stdout);
      return std::nullopt;
    }
    hinted_ = interrupt_ == Interrupt::Hinted;
    switch (interrupt_) {
      case Interrupt::None:
        return Entered(std::string(read, static_cast<std::size_t>(count)));
      case Interrupt::Leave:
        return std::nullopt;
      case Interrupt::Hinted:
        std::fputs(LeaveHint, stdout);
        std::fflush(stdout);
        break;
      case Interrupt::Dropped:
        break;
    }
  }
}

std::string EditedChatInput::Entered(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty()) {
    HistEvent event;
    history(history_, &event, H_ENTER, line.c_str());
  }
  echoHold_.Hold();
  return line;
}

}  // namespace olvin
