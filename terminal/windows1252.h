// The terminal speaks UTF-8 and the program's text is Windows-1252: the chat converts at the edge.
#pragma once

#include <string>
#include <string_view>

namespace olvin {

std::string Windows1252ToUtf8(std::string_view text);
// A character that Windows-1252 lacks, and a byte that is no valid UTF-8, becomes "?".
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace olvin
