// The window operations of a conversation turn, on the main window's controls. While a typed
// reply plays, the turn's later operations wait in the turn gate, so the screen changes in the
// order the turn made them.
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/turn_gate.h"
#include "app/typewriter_player.h"
#include "engine/chat_window.h"

namespace olvin {

struct ChatControls {
  QWidget* form;
  QPlainTextEdit* input;
  QPlainTextEdit* output;
  QTimer* idleTimer;
};

class FormChatWindow final : public ChatWindow {
 public:
  FormChatWindow(ChatControls controls, TurnGate& gate);

  std::string InputText() const override;
  void SetInputText(const std::string& text) override;
  void ClearInput() override;
  void ClearOutput() override;
  void AppendOutputLine(const std::string& line) override;
  void TypeOutput(const TypedReply& typed) override;
  void SetIdleTimer(bool on) override;
  bool InputHasFocusInActiveWindow() const override;
  void PressEnter() override;

  TypewriterPlayer& Player() { return player_; }

 private:
  void ShowFrame(const std::string& text);
  void AppendLineNow(const QString& line);

  ChatControls controls_;
  TurnGate& gate_;
  TypewriterPlayer player_;
};

}  // namespace olvin
