/*
 * Converts text between Windows-1252 and UTF-8 by way of single code points, holding no state
 * between calls. Going out, a byte becomes a code point and then one to three UTF-8 bytes; coming
 * in, one sequence is decoded at a time and yields one byte. What cannot be carried over becomes
 * "?" in either direction instead of failing.
 */
#include "terminal/windows1252.h"

#include <cstdint>

#include "platform/windows1252.h"

namespace olvin {

namespace {

// The terminal shows no character for a byte that Windows-1252 leaves undefined.
char32_t CodePoint(unsigned char byte) {
  const char32_t c = Windows1252ToUnicode(byte);
  return IsUndefinedWindows1252(c) ? U'?' : c;
}

// Three bytes are enough because the code points come from single Windows-1252 bytes: 0x80 is
// U+20AC and is written as E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char ByteFor(char32_t c) {
  return IsUndefinedWindows1252(c) ? '?' : UnicodeToWindows1252(c);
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
  // The mask drops the length bits of the lead byte: 0x1F for one follower, 0x0F for two, 0x07 for
  // three.
  char32_t c = followers == 0 ? lead : lead & (0x3F >> followers);
  for (int k = 0; k < followers; ++k) {
    // The offending byte is not consumed, so it starts the next sequence: C3 followed by "A" gives
    // "?A".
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
    AppendUtf8(CodePoint(static_cast<unsigned char>(byte)), out);
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  // NextCodePoint moves i by at least one byte, which is what ends this loop.
  for (std::size_t i = 0; i < text.size();) out += ByteFor(NextCodePoint(text, i));
  return out;
}

}  // namespace olvin
