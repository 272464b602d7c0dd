// Dictionary sources are UTF-8 and the program's text is Windows-1252: characters that have a
// Windows-1252 byte keep it, the others get a readable spelling in letters ("ā" a, "α" alpha,
// "→" ->), never a question mark.
#pragma once

#include <string>
#include <string_view>

namespace olvin {

// Text as Windows-1252 bytes. A byte that is not part of valid UTF-8 is taken as the Windows-1252
// character of that byte (old sources mix in Latin-1); control characters, NUL among them, and
// combining accents are dropped, a tab becomes a blank. A character without a spelling of its own
// is written as its code point, "U+2203".
std::string TransliterateToWindows1252(std::string_view utf8);

// Windows-1252 text with its accented letters plain ("café" cafe, "Æ" AE); other bytes unchanged.
std::string WithoutAccents(std::string_view windows1252);

}  // namespace olvin
