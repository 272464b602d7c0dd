/*
 * Converts text between Windows-1252 and UTF-8 through single code points, with one table for
 * bytes 0x80 to 0x9F serving both directions. What has no counterpart becomes a question mark.
 */
#include "tools/windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace olvin {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where Windows-1252 has no character.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePoint(unsigned char byte) {
  // Outside this range a byte equals its code point.
  if (byte >= 0x80 && byte < 0xA0) return HighControls[byte - 0x80];
  return byte;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes are enough, as no code point from the table exceeds 0xFFFF: 0x20AC becomes E2 82
    // AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char ByteFor(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // Zero has already returned above, so the table's gaps are never matched; 0x20AC is found at
  // index 0 and gives 0x80.
  const auto found = std::find(HighControls.begin(), HighControls.end(), c);
  return found == HighControls.end() ? '?'
                                     : static_cast<char>(0x80 + (found - HighControls.begin()));
}

// Decodes one UTF-8 sequence at text[i]; gives the code point (0xFFFD when malformed) and moves i
// past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  const int followers = lead < 0x80                    ? 0
                        : lead >= 0xC2 && lead <= 0xDF ? 1
                        : lead >= 0xE0 && lead <= 0xEF ? 2
                        : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                       : -1;
  if (followers < 0) return 0xFFFD;
  // The shift leaves the lead's payload bits, 0x1F for one follower: C3 A9 gives 3, then 0xE9.
  char32_t c = followers == 0 ? lead : lead & (0x3F >> followers);
  for (int k = 0; k < followers; ++k) {
    // The offending byte is not consumed, so decoding resumes there: E2 41 gives "?" and then "A".
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) {
    const char32_t c = CodePoint(static_cast<unsigned char>(byte));
    // Byte 0x00 also yields 0 and so comes out as a question mark too.
    AppendUtf8(c == 0 ? U'?' : c, out);
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  // The loop needs no step of its own, because each call consumes at least the lead byte.
  for (std::size_t i = 0; i < text.size();) out += ByteFor(NextCodePoint(text, i));
  return out;
}

}  // namespace olvin
