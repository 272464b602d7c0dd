// The text that the error dialog shows for a failure's message, in the window and in the terminal.
#pragma once

#include <string>
#include <string_view>

namespace olvin {

// The message with a full stop appended when its last byte sorts after '.', so none follows ".",
// "!", ")" or a blank; an empty message stays empty.
std::string ErrorDialogText(std::string_view message);

}  // namespace olvin
