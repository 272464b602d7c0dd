#include "app/key_press_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <utility>

#include "app/key_character.h"
#include "app/windows1252.h"

namespace olvin {

KeyPressFilter::KeyPressFilter(InputBox* box, TurnGate& gate, std::function<void(char&)> onKeyPress)
    : box_(box), gate_(gate), onKeyPress_(std::move(onKeyPress)) {
  box_->installEventFilter(this);
  box_->SetPasteHandler([this](const QString& text) { Paste(text); });
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || forwarding_) return false;
  if (event->type() == QEvent::KeyPress) {
    if (KeyIsForTheMenuBar(*static_cast<QKeyEvent*>(event))) return true;
    // The event is handled from a copy, which the gate may hold back until the turn has ended.
    std::shared_ptr<const QKeyEvent> copy(static_cast<QKeyEvent*>(event)->clone());
    gate_.Input([this, copy] { Handle(*copy); });
    return true;
  }
  if (event->type() == QEvent::InputMethod) {
    const auto& inputMethod = static_cast<const QInputMethodEvent&>(*event);
    HoldCommit(inputMethod);
    ShowPreedit(inputMethod);
    return true;
  }
  return false;
}

void KeyPressFilter::Handle(const QKeyEvent& event) {
  const std::optional<char> character = KeyCharacter(event);
  if (character) {
    char key = *character;
    onKeyPress_(key);
    if (key == 0) return;
  }
  if (character == '\n') {
    // Character 10 (Ctrl+Enter, Ctrl+J) is a line break, which the box makes of a plain Enter.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Deliver(enter);
    return;
  }
  std::unique_ptr<QKeyEvent> delivered(event.clone());
  Deliver(*delivered);
}

void KeyPressFilter::HoldCommit(const QInputMethodEvent& event) {
  int start = event.replacementStart();
  int length = event.replacementLength();
  const QString commit = event.commitString();
  if (commit.isEmpty() && length == 0) return;
  if (commit.isEmpty()) {
    gate_.Input([this, start, length] { Commit(QString(), start, length); });
    return;
  }
  for (const char32_t code : commit.toUcs4()) {
    const QString character = QString::fromUcs4(&code, 1);
    gate_.Input([this, character, start, length] { Commit(character, start, length); });
    start = 0;
    length = 0;
  }
}

void KeyPressFilter::ShowPreedit(const QInputMethodEvent& event) {
  // The text being composed shows at once, as usual; it is no key press until committed.
  QInputMethodEvent preedit(event.preeditString(), event.attributes());
  Deliver(preedit);
}

void KeyPressFilter::Commit(const QString& character, int replacementStart, int replacementLength) {
  if (!character.isEmpty()) {
    char key = ToWindows1252(character).front();
    onKeyPress_(key);
    if (key == 0) return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(character, replacementStart, replacementLength);
  Deliver(commit);
}

void KeyPressFilter::Paste(const QString& text) {
  // A paste made by a key that is being delivered lands with that key.
  if (forwarding_) {
    box_->InsertPasted(text);
    return;
  }
  gate_.Input([this, text] { box_->InsertPasted(text); });
}

void KeyPressFilter::Deliver(QEvent& event) {
  forwarding_ = true;
  QCoreApplication::sendEvent(box_, &event);
  forwarding_ = false;
}

}  // namespace olvin
