/*
 * Ends messages with a full stop, comparing unsigned bytes so that accented last letters count.
 */
#include "platform/error_dialog_text.h"

namespace olvin {

std::string ErrorDialogText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

}  // namespace olvin
