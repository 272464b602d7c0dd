// The chat window of the terminal: the input box is the line read from the terminal, the output
// pane is what the terminal prints, and a typed reply re-draws the current line frame by frame.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/chat_window.h"

namespace olvin {

class TerminalChatWindow final : public ChatWindow {
 public:
  using Sleep = std::function<void(std::chrono::nanoseconds)>;

  // Each frame waits its pause steps times pauseStepNs through sleep, then re-draws the line:
  // "\r", the frame's text and clear-to-end-of-line. Without sleep (instant), only the finished
  // reply is printed.
  TerminalChatWindow(std::ostream& out, double pauseStepNs, Sleep sleep);

  std::string InputText() const override { return input_; }
  void SetInputText(const std::string& text) override { input_ = text; }
  void ClearInput() override { input_.clear(); }
  void ClearOutput() override {}
  void AppendOutputLine(const std::string& line) override;
  void TypeOutput(const TypedReply& typed) override;
  // The terminal has no idle prompt: nobody watches it for thirty seconds of silence.
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return false; }
  void PressEnter() override {}

 private:
  std::ostream& out_;
  double pauseStepNs_;
  Sleep sleep_;
  std::string input_;
};

}  // namespace olvin
