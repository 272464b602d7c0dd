/*
 * Maps a key press to at most one Windows-1252 byte, first by key code and then by the event's
 * text.
 */
#include "app/key_character.h"

#include <string>

#include "app/windows1252.h"

namespace olvin {

std::optional<char> KeyCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return event.modifiers().testFlag(Qt::ControlModifier) ? '\n' : '\r';
    case Qt::Key_Backspace:
      return '\b';
    // Tab carries text of its own, so without this case it would count as character 9.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  const std::string bytes = ToWindows1252(event.text());
  if (bytes.empty()) return std::nullopt;
  return bytes.front();
}

bool KeyIsForTheMenuBar(const QKeyEvent& event) {
  return event.modifiers().testFlag(Qt::AltModifier);
}

}  // namespace olvin
