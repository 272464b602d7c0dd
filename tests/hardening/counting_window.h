// A ChatWindow on plain strings that counts the bytes of input text passing through it, so a test
// can tell that a turn handles a long line a fixed number of times and not once per character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/chat_window.h"

namespace olvin {

class CountingWindow final : public ChatWindow {
 public:
  std::string input;
  std::vector<std::string> output;  // the pane's lines; a typed reply is its last frame
  std::vector<TypedReply> typed;
  mutable std::size_t inputBytesMoved = 0;

  std::string InputText() const override {
    inputBytesMoved += input.size();
    return input;
  }
  void SetInputText(const std::string& text) override {
    inputBytesMoved += text.size();
    input = text;
  }
  void ClearInput() override { input.clear(); }
  void ClearOutput() override { output.clear(); }
  void AppendOutputLine(const std::string& line) override { output.push_back(line); }
  void TypeOutput(const TypedReply& reply) override {
    typed.push_back(reply);
    output = {reply.FrameText(reply.frames.size() - 1)};
  }
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return true; }
  void PressEnter() override {}
};

}  // namespace olvin
