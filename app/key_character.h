// Which character a key press in the input box produces, as Memo2KeyPress receives it.
#pragma once

#include <QKeyEvent>
#include <optional>

namespace olvin {

// Return and keypad Enter give 13, or 10 with Ctrl held, whatever the other modifiers (a key with
// Alt held never comes here: see KeyIsForTheMenuBar); Backspace gives 8; Tab and Backtab only
// move the focus and Delete edits without a character, so they give none; any other key gives its
// text's first character in Windows-1252 ('?' when it has no byte there), or none without text.
std::optional<char> KeyCharacter(const QKeyEvent& event);

// With Alt held (Alt alone too), a key is the menu bar's and never a text box's: it types and edits
// nothing there, as on the desktop the program was made for. AltGr is no Alt.
bool KeyIsForTheMenuBar(const QKeyEvent& event);

}  // namespace olvin
