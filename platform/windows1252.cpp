#include "platform/windows1252.h"

#include <array>
#include <cstddef>

namespace olvin {

namespace {

// Characters of the bytes 0x80 to 0x9F; every other byte is the character of the same number.
constexpr std::array<char32_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t BlockStart = 0x80;
constexpr char32_t BlockEnd = 0xA0;

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
  if (byte >= BlockStart && byte < BlockEnd) return HighControlBlock[byte - BlockStart];
  return byte;
}

char UnicodeToWindows1252(char32_t character) {
  if (character < BlockStart || (character >= BlockEnd && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
    if (HighControlBlock[i] == character) return static_cast<char>(BlockStart + i);
  }
  return '?';
}

}  // namespace olvin
