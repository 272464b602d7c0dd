// Brings every way text enters the input box to Memo2KeyPress, through the turn gate, so that
// what is typed, committed by an input method, pasted or dropped while a reply plays waits for the
// end of the turn and then lands in order.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/input_box.h"
#include "app/turn_gate.h"

namespace olvin {

class KeyPressFilter : public QObject {
  Q_OBJECT

 public:
  // onKeyPress gets the character a key produced and may consume it by setting it to 0.
  KeyPressFilter(InputBox* box, TurnGate& gate, std::function<void(char&)> onKeyPress);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Handle(const QKeyEvent& event);
  // Each committed character is a key press of its own; the replacement goes with the first.
  void HoldCommit(const QInputMethodEvent& event);
  void ShowPreedit(const QInputMethodEvent& event);
  void Commit(const QString& character, int replacementStart, int replacementLength);
  void Paste(const QString& text);
  void Deliver(QEvent& event);

  InputBox* box_;
  TurnGate& gate_;
  std::function<void(char&)> onKeyPress_;
  // Set while an event that the handler left to the box is being delivered to it.
  bool forwarding_ = false;
};

}  // namespace olvin
