#include "app/menu_bar_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace olvin {

MenuBarKeys::MenuBarKeys(QWidget* window) : window_(window) {
  window_->installEventFilter(this);
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::NoModifier) return false;
  // Alt as the keyboard reports it: the press carries the state from before it, the release the
  // state from before that. The menu bar watches the window for the first and the whole program
  // for the second.
  QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(window_, &altPressed);
  QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(window_, &altReleased);
  return true;
}

}  // namespace olvin
