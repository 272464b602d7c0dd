/*
 * Checks byte for byte how text is brought to Windows-1252 and how accents are taken off text
 * already in that encoding. Valid UTF-8 is converted or spelled out, while bytes that form no
 * valid sequence are expected back as they were, save those Windows-1252 leaves undefined.
 */
#include "lexicon/transliteration.h"

#include <gtest/gtest.h>

namespace olvin {
namespace {

TEST(Transliteration, GivesWindows1252OrAReadableSpelling) {
  // The pairs hold std::string so that the case with a NUL inside keeps all of its 10 bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"café", "caf\xE9"},
      {"Œuvre, œil, Šta, ž, Ÿ",
       "\x8C"
       "uvre, \x9C"
       "il, \x8A"
       "ta, \x9E, \x9F"},
      {"“quoted” — ‘so’ …", "\x93quoted\x94 \x97 \x91so\x92 \x85"},
      {"€5",
       "\x80"
       "5"},
      {"ā ē ī ō ū ă č ł ő ş ğ ı", "a e i o u a c l o s g i"},
      {"α β Ω", "alpha beta Omega"},
      {"Москва", "Moskva"},
      {"a → b ≠ c ≤ d", "a -> b != c <= d"},
      {"e\xCC\x81", "e"},  // a combining accent goes
      {"∃x", "U+2203x"},
      {"tab\there", "tab here"},
      {std::string("NUL\0 gone\x01", 10), "NUL gone"},
      {"\xE9t\xE9", "\xE9t\xE9"},        // Latin-1 bytes, no UTF-8: kept as they are
      {"\xC3", "\xC3"},                  // a sequence cut short
      {"\xC0\xAF", "\xC0\xAF"},          // an overlong form: both bytes as Windows-1252 ("À¯")
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // a surrogate: bytes as Windows-1252
      {"\x81\x8D", ""},                  // bytes Windows-1252 leaves undefined
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(TransliterateToWindows1252(source), expected) << source;
  }
}

TEST(Transliteration, NeverWritesAQuestionMarkOfItsOwn) {
  std::string every;
  // The sweep starts above ASCII, so the input holds no question mark and one in the result could
  // only be a replacement. Up to 0x7FF a character takes two bytes: 0x80 becomes C2 80.
  for (char32_t c = 0x80; c < 0x3000; c += 7) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c < 0x800) {
      every += static_cast<char>(0xC0 | (c >> 6));
    } else {
      every += static_cast<char>(0xE0 | (c >> 12));
      every += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    every += static_cast<char>(0x80 | (c & 0x3F));
  }
  EXPECT_EQ(TransliterateToWindows1252(every).find('?'), std::string::npos);
}

TEST(Transliteration, AccentsComeOff) {
  EXPECT_EQ(WithoutAccents("caf\xE9 \xC6on na\xEFve \xDF"), "cafe AEon naive ss");
  EXPECT_EQ(WithoutAccents("\xD7 \x80"), "\xD7 \x80");
}

}  // namespace
}  // namespace olvin
