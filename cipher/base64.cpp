#include "cipher/base64.h"

#include <array>
#include <cstdint>

namespace olvin {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kPad = 255;
// Marks a character outside the alphabet, which keeps the value of the previous group.
constexpr std::uint8_t kInvalid = 254;

constexpr std::array<std::uint8_t, 256> MakeValues() {
  std::array<std::uint8_t, 256> values{};
  // Must come before the loop: an entry left at 0 would read as "A".
  values.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  values['='] = kPad;
  return values;
}

constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

char Digit(std::uint32_t bits, int shift) {
  return kAlphabet[(bits >> shift) & 0x3F];
}

// Writes the bytes of one group of four values at out and returns the end of them; "=" (255) in
// the third or fourth place ends the group early.
char* PutGroup(const std::array<std::uint8_t, 4>& v, char* out) {
  *out++ = static_cast<char>(v[0] << 2 | v[1] >> 4);
  if (v[2] == kPad) return out;
  *out++ = static_cast<char>(v[1] << 4 | v[2] >> 2);
  if (v[3] == kPad) return out;
  *out++ = static_cast<char>(v[2] << 6 | v[3]);
  return out;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t bits = static_cast<std::uint8_t>(bytes[i]) << 16 |
                               static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                               static_cast<std::uint8_t>(bytes[i + 2]);
    text += {Digit(bits, 18), Digit(bits, 12), Digit(bits, 6), Digit(bits, 0)};
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The missing bytes count as zero bits: 0x4D gives the digits 19 and 16, "TQ==".
    const std::uint32_t bits = static_cast<std::uint8_t>(bytes[i]) << 16;
    text += {Digit(bits, 18), Digit(bits, 12), '=', '='};
  } else if (rest == 2) {
    const std::uint32_t bits =
        static_cast<std::uint8_t>(bytes[i]) << 16 | static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    text += {Digit(bits, 18), Digit(bits, 12), Digit(bits, 6), '='};
  }
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  AppendDecodedBase64(text, bytes);
  return bytes;
}

// Room for three bytes a group is made first and cut to what the groups gave.
void AppendDecodedBase64(std::string_view text, std::string& bytes) {
  const std::size_t before = bytes.size();
  bytes.resize(before + text.size() / 4 * 3);
  char* out = bytes.data() + before;
  std::array<std::uint8_t, 4> group{};
  for (std::size_t start = 0; start + 4 <= text.size(); start += 4) {
    for (std::size_t i = 0; i < 4; ++i) {
      const std::uint8_t value = kValues[static_cast<std::uint8_t>(text[start + i])];
      if (value != kInvalid) group[i] = value;
    }
    out = PutGroup(group, out);
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

}  // namespace olvin
