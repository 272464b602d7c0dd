// A ChatWindow on plain strings that logs every operation that changes something or asks the
// window a question, so tests can check what a turn did and in which order.
#pragma once

#include <string>
#include <vector>

#include "engine/chat_window.h"

namespace olvin::testing {

class RecordingWindow final : public ChatWindow {
 public:
  std::string input;
  std::vector<std::string> output;  // the pane's lines
  std::vector<TypedReply> typed;
  mutable std::vector<std::string> log;  // the focus query is const but still recorded
  bool timerOn = false;
  bool focused = true;

  std::string InputText() const override { return input; }
  void SetInputText(const std::string& text) override {
    input = text;
    log.push_back("SetInputText(" + text + ")");
  }
  void ClearInput() override {
    input.clear();
    log.push_back("ClearInput");
  }
  void ClearOutput() override {
    output.clear();
    log.push_back("ClearOutput");
  }
  void AppendOutputLine(const std::string& line) override {
    output.push_back(line);
    log.push_back("AppendOutputLine(" + line + ")");
  }
  void TypeOutput(const TypedReply& reply) override {
    typed.push_back(reply);
    output = {reply.frames.empty() ? std::string() : reply.FrameText(reply.frames.size() - 1)};
    log.push_back("TypeOutput(" + output.back() + ")");
  }
  void SetIdleTimer(bool on) override {
    timerOn = on;
    log.push_back(on ? "SetIdleTimer(on)" : "SetIdleTimer(off)");
  }
  bool InputHasFocusInActiveWindow() const override {
    log.push_back("InputHasFocusInActiveWindow");
    return focused;
  }
  void PressEnter() override { log.push_back("PressEnter"); }

  // The pane's text as one string, lines joined by line breaks.
  std::string OutputText() const {
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i) text += (i == 0 ? "" : "\n") + output[i];
    return text;
  }
};

}  // namespace olvin::testing
