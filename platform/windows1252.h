// The program's text is single-byte Windows-1252; the window and the terminal speak Unicode.
#pragma once

namespace olvin {

// Every byte has a character: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so they read back intact.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte of a character; '?' for a character that Windows-1252 lacks.
char UnicodeToWindows1252(char32_t character);

// Whether a character is one of the control characters that stand in for undefined bytes.
inline bool IsUndefinedWindows1252(char32_t character) {
  return character == 0x81 || character == 0x8D || character == 0x8F || character == 0x90 ||
         character == 0x9D;
}

}  // namespace olvin
