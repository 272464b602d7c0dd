// Brings every key press in the input box to Memo2KeyPress, through the turn gate, so that keys
// typed while a reply plays wait for the end of the turn.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <memory>

#include "app/turn_gate.h"

namespace olvin {

class KeyPressFilter : public QObject {
  Q_OBJECT

 public:
  // onKeyPress gets the character the key produced and may consume it by setting it to 0.
  KeyPressFilter(QObject* box, TurnGate& gate, std::function<void(char&)> onKeyPress);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Handle(const QKeyEvent& event);
  void ForwardToBox(const QKeyEvent& event);

  QObject* box_;
  TurnGate& gate_;
  std::function<void(char&)> onKeyPress_;
  // Set while a key that the handler left to the box is being delivered to it.
  bool forwarding_ = false;
};

}  // namespace olvin
