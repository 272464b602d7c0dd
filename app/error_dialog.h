// The error dialog: an exception that leaves an event handler is shown, and the program goes on.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

namespace olvin {

// Shows one failure; tests inject their own to read the title and text.
using ErrorDialog = std::function<void(const QString& title, const QString& text)>;

// A message box with the error icon and one OK button.
void ShowErrorBox(const QString& title, const QString& text);

// The dialog's text for a message (see knowledge/error_dialog_text.h). A message names paths as
// the file system spells them, in UTF-8; one that is not valid UTF-8 is read as Windows-1252, in
// which every byte has a character.
QString ErrorText(std::string_view message);

// The executable's file name up to its first full stop, the first character as it is and the
// rest lowercased.
QString ProgramName(const QString& executablePath);

// Runs a handler; an exception that leaves it is shown in the dialog, titled with the program's
// name. False when it failed.
bool RunHandler(const ErrorDialog& dialog, const std::function<void()>& handler);

}  // namespace olvin
