// The chat window of the terminal: the input box is the line read from the terminal, the output
// pane is what the terminal prints. On a terminal a typed reply is drawn frame by frame as the
// changes from one frame to the next, in rows wrapped at the terminal's width; elsewhere each
// reply is printed once, whole.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/chat_window.h"
#include "terminal/reply_layout.h"

namespace olvin {

class TerminalChatWindow final : public ChatWindow {
 public:
  using Sleep = std::function<void(std::chrono::nanoseconds)>;
  using Columns = std::function<std::size_t()>;

  // With sleep and columns, each frame waits its pause steps times pauseStepNs through sleep and
  // then draws what changed; columns is asked once a reply, so a terminal resized between turns
  // gets rows of its new width. Without either, only the finished reply is printed.
  TerminalChatWindow(std::ostream& out, double pauseStepNs, Sleep sleep, Columns columns);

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
  Columns columns_;
  std::string input_;
};

}  // namespace olvin
