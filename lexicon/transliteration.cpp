/*
 * Converts UTF-8 to Windows-1252 one character at a time, and separately reduces accented
 * Windows-1252 letters to plain ones. NextCodePoint decodes and advances the position,
 * AppendCharacter drops the character, keeps its byte or asks SpellingOf for a replacement, and
 * bytes that do not decode are tried as Windows-1252. Malformed input therefore never stops the
 * conversion, and one character may become several bytes.
 */
#include "lexicon/transliteration.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/windows1252.h"

namespace olvin {

namespace {

// The base letters of Latin Extended-A, U+0100 to U+017F, in code order ("Ā" A, "ā" a, ...).
constexpr std::string_view LatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOo"
    "OoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Greek, U+0391 to U+03C9, by name; empty where Unicode has no letter.
constexpr std::array<std::string_view, 57> Greek = {
    "Alpha",   "Beta",    "Gamma",   "Delta", "Epsilon", "Zeta",    "Eta",    "Theta",   "Iota",
    "Kappa",   "Lambda",  "Mu",      "Nu",    "Xi",      "Omicron", "Pi",     "Rho",     "",
    "Sigma",   "Tau",     "Upsilon", "Phi",   "Chi",     "Psi",     "Omega",  "",        "",
    "",        "",        "",        "",      "",        "alpha",   "beta",   "gamma",   "delta",
    "epsilon", "zeta",    "eta",     "theta", "iota",    "kappa",   "lambda", "mu",      "nu",
    "xi",      "omicron", "pi",      "rho",   "sigma",   "sigma",   "tau",    "upsilon", "phi",
    "chi",     "psi",     "omega"};

// Cyrillic, U+0410 to U+044F.
constexpr std::array<std::string_view, 64> Cyrillic = {
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya",
    "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};

// Other characters that the sources use, with the spelling a reader expects.
constexpr std::array<std::pair<char32_t, std::string_view>, 40> Spellings = {{
    {0x0180, "b"},        {0x0192, "f"},  {0x01E3, "ae"},  {0x01FD, "ae"}, {0x0251, "a"},
    {0x0254, "o"},        {0x0259, "e"},  {0x025B, "e"},   {0x026A, "i"},  {0x0283, "sh"},
    {0x028A, "u"},        {0x028C, "u"},  {0x0292, "zh"},  {0x02BC, "'"},  {0x02C8, "'"},
    {0x02CC, ","},        {0x02D0, ":"},  {0x1E0D, "d"},   {0x1E25, "h"},  {0x1E43, "m"},
    {0x1E47, "n"},        {0x1E5B, "r"},  {0x1E63, "s"},   {0x1E6D, "t"},  {0x2010, "-"},
    {0x2011, "-"},        {0x2012, "-"},  {0x2032, "'"},   {0x2033, "\""}, {0x2044, "/"},
    {0x2190, "<-"},       {0x2192, "->"}, {0x2194, "<->"}, {0x2212, "-"},  {0x221A, "root"},
    {0x221E, "infinity"}, {0x2248, "~"},  {0x2260, "!="},  {0x2264, "<="}, {0x2265, ">="},
}};

// Lies above the last code point, 0x10FFFF, so no decoded character can equal it; zero would not
// do, because a NUL byte decodes to 0.
constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[i] and moves i past it; Invalid (i past one byte) when the
// bytes there are no valid sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms,
  // and 0xF5 upward would pass 0x10FFFF, so none of them may lead.
  const int followers = lead < 0x80                    ? 0
                        : lead >= 0xC2 && lead <= 0xDF ? 1
                        : lead >= 0xE0 && lead <= 0xEF ? 2
                        : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                       : -1;
  if (followers == 0) {
    ++i;
    return lead;
  }
  // A sequence needs its lead and all followers: a lead 0xC3 as the last byte leaves 1 byte, and 1
  // <= 1 refuses it before anything past the end is read.
  if (followers < 0 || text.size() - i <= static_cast<std::size_t>(followers)) {
    ++i;
    return Invalid;
  }
  // The shifted mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
  // followers. For C3 A9 that gives 3, then 3 * 64 + 0x29 = 0xE9, "é".
  char32_t c = lead & (0x3F >> followers);
  for (int k = 1; k <= followers; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xC0) != 0x80) {
      // Only the lead is given up; the bytes after it are decoded afresh, so a valid character
      // behind a stray lead survives.
      ++i;
      return Invalid;
    }
    c = (c << 6) | (byte & 0x3F);
  }
  // Overlong forms and surrogates are no characters.
  constexpr std::array<char32_t, 4> Smallest = {0, 0x80, 0x800, 0x10000};
  // The bytes E0 81 81 give 0x41, which is below the 0x800 that two followers require, so they do
  // not pass for "A".
  if (c < Smallest[followers] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return Invalid;
  }
  i += followers + 1;
  return c;
}

bool IsDropped(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0300 && c <= 0x036F) || c == 0xFEFF ||
         (c >= 0x200B && c <= 0x200F);
}

// The ranges are tested before the list of single spellings, and the code point form is the last
// resort. An empty table cell yields an empty string, so the Cyrillic hard and soft signs leave
// nothing in the text.
std::string SpellingOf(char32_t c) {
  if (c >= 0x0100 && c <= 0x017F) return std::string(1, LatinExtendedA[c - 0x0100]);
  if (c >= 0x0391 && c <= 0x03C9) return std::string(Greek[c - 0x0391]);
  if (c >= 0x0410 && c <= 0x044F) return std::string(Cyrillic[c - 0x0410]);
  // The letter Ё lies outside the range of the Cyrillic table in both cases, hence these two
  // lines.
  if (c == 0x0401) return "Yo";
  if (c == 0x0451) return "yo";
  const auto found = std::find_if(Spellings.begin(), Spellings.end(),
                                  [&](const auto& spelling) { return spelling.first == c; });
  if (found != Spellings.end()) return std::string(found->second);
  if (c >= 0x2000 && c <= 0x200A) return " ";
  // The longest result, "U+10FFFF", takes 8 characters and the closing NUL, so 16 bytes suffice.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

void AppendCharacter(char32_t c, std::string& out) {
  // The tab must be tested first, because IsDropped covers everything below 0x20 and would remove
  // it.
  if (c == U'\t') {
    out += ' ';
  } else if (IsDropped(c)) {
    return;
  } else if (c < 0x80) {
    // ASCII is settled before the next test, which reads '?' as having no Windows-1252 byte; a
    // real question mark would otherwise come out as "U+003F".
    out += static_cast<char>(c);
  } else if (const char byte = UnicodeToWindows1252(c); byte != '?') {
    out += byte;
  } else {
    out += SpellingOf(c);
  }
}

// The plain letters of Windows-1252 bytes 0xC0 to 0xFF ("" where the byte is no letter).
constexpr std::array<std::string_view, 64> PlainLetters = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

}  // namespace

std::string WithoutAccents(std::string_view windows1252) {
  std::string out;
  for (const char c : windows1252) {
    const auto byte = static_cast<unsigned char>(c);
    // The signs × (0xD7) and ÷ (0xF7) have empty cells, so they take the same path as bytes below
    // 0xC0 and stay unchanged.
    const std::string_view plain = byte >= 0xC0 ? PlainLetters[byte - 0xC0] : std::string_view();
    if (plain.empty()) {
      out += c;
    } else {
      out += plain;
    }
  }
  return out;
}

std::string TransliterateToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // The start is kept because NextCodePoint moves i. After a failure it has moved by one byte,
    // so only utf8[at] is handled below: in "caf\xE9 x" the 0xE9 is kept as "é" and decoding
    // resumes at the blank.
    const std::size_t at = i;
    const char32_t c = NextCodePoint(utf8, i);
    if (c != Invalid) {
      AppendCharacter(c, out);
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[at]);
    const char32_t asWindows = Windows1252ToUnicode(byte);
    if (!IsUndefinedWindows1252(asWindows) && !IsDropped(asWindows)) out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace olvin
