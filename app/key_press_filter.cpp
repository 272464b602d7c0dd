#include "app/key_press_filter.h"

#include <QCoreApplication>
#include <utility>

#include "app/key_character.h"

namespace olvin {

KeyPressFilter::KeyPressFilter(QObject* box, TurnGate& gate, std::function<void(char&)> onKeyPress)
    : box_(box), gate_(gate), onKeyPress_(std::move(onKeyPress)) {
  box_->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::KeyPress || forwarding_) return false;
  // The event is handled from a copy, which the gate may hold back until the turn has ended.
  std::shared_ptr<const QKeyEvent> copy(static_cast<QKeyEvent*>(event)->clone());
  gate_.Input([this, copy] { Handle(*copy); });
  return true;
}

void KeyPressFilter::Handle(const QKeyEvent& event) {
  if (const std::optional<char> character = KeyCharacter(event)) {
    char key = *character;
    onKeyPress_(key);
    if (key == 0) return;
  }
  ForwardToBox(event);
}

void KeyPressFilter::ForwardToBox(const QKeyEvent& event) {
  std::unique_ptr<QKeyEvent> delivered(event.clone());
  forwarding_ = true;
  QCoreApplication::sendEvent(box_, delivered.get());
  forwarding_ = false;
}

}  // namespace olvin
