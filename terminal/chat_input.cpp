/*
 * Reads chat lines from a stream; a last line without a line end still counts.
 */
#include "terminal/chat_input.h"

#include <istream>

namespace olvin {

std::optional<std::string> StreamChatInput::ReadLine() {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace olvin
