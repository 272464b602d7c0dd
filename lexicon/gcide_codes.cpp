#include "lexicon/gcide_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace olvin {

namespace {

// Codes that name a character, with its text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 64> NamedCodes = {{
    {"ae", "æ"},
    {"AE", "Æ"},
    {"oe", "œ"},
    {"OE", "Œ"},
    {"th", "th"},
    {"eth", "ð"},
    {"thorn", "þ"},
    {"yogh", "gh"},
    {"ng", "ng"},
    {"root", "root"},
    {"deg", "°"},
    {"sect", "§"},
    {"pounds", "£"},
    {"times", "×"},
    {"sharp", "#"},
    {"flat", "b"},
    {"imac", "i"},
    {"aum", "a"},
    {"asl", "a"},
    {"add", "a"},
    {"udd", "u"},
    {"oo", "oo"},
    {"=oo", "oo"},
    {"oo^", "oo"},
    {"=ae", "ae"},
    {"bprime", "b"},
    {"dsdot", "d"},
    {"bar", "|"},
    {"hand", "->"},
    {"break", " "},
    {"min", "'"},
    {"sec", "\""},
    {"alpha", "alpha"},
    {"beta", "beta"},
    {"gamma", "gamma"},
    {"delta", "delta"},
    {"Delta", "Delta"},
    {"epsilon", "epsilon"},
    {"zeta", "zeta"},
    {"eta", "eta"},
    {"theta", "theta"},
    {"iota", "iota"},
    {"kappa", "kappa"},
    {"lambda", "lambda"},
    {"Lambda", "Lambda"},
    {"mu", "mu"},
    {"nu", "nu"},
    {"xi", "xi"},
    {"omicron", "omicron"},
    {"pi", "pi"},
    {"rho", "rho"},
    {"sigma", "sigma"},
    {"Sigma", "Sigma"},
    {"tau", "tau"},
    {"upsilon", "upsilon"},
    {"Upsilon", "Upsilon"},
    {"phi", "phi"},
    {"chi", "chi"},
    {"psi", "psi"},
    {"omega", "omega"},
    {"Omega", "Omega"},
    {"frac12", "1/2"},
    {"frac14", "1/4"},
    {"frac34", "3/4"},
}};

// A mark before a vowel ("['e]") gives the Windows-1252 letter where there is one; the marks of
// pronunciation (macron, breve, dots), before or after, leave the plain letter.
struct AccentMark {
  char mark;
  std::string_view letters;   // the plain letters that take it
  std::string_view accented;  // the same letters with it, in UTF-8, one by one
};

constexpr std::array<AccentMark, 6> AccentMarks = {{
    {'\'', "aeiouyAEIOUY", "á é í ó ú ý Á É Í Ó Ú Ý"},
    {'`', "aeiouAEIOU", "à è ì ò ù À È Ì Ò Ù"},
    {'"', "aeiouyAEIOU", "ä ë ï ö ü ÿ Ä Ë Ï Ö Ü"},
    {'^', "aeiouAEIOU", "â ê î ô û Â Ê Î Ô Û"},
    {'~', "anoANO", "ã ñ õ Ã Ñ Õ"},
    {',', "cC", "ç Ç"},
}};

constexpr std::string_view PronunciationMarks = "=.-*^";

// Named codes for sounds, which only a respelling uses.
constexpr std::array<std::string_view, 8> SoundCodes = {"aum",  "asl", "add", "udd",
                                                        "imac", "oo",  "=oo", "oo^"};

// Marks of stress (primary ", secondary `) and of syllables (*) inside a respelled word.
constexpr std::string_view WordMarks = "\"`*";

constexpr std::size_t MaxCodeLength = 8;  // "[upsilon]"'s seven letters and one to spare

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view NthWord(std::string_view words, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) words.remove_prefix(words.find(' ') + 1);
  return words.substr(0, words.find(' '));
}

// The text of one code (the part between the brackets), or nothing when it is no code.
bool CodeText(std::string_view code, std::string& out) {
  const auto named = std::find_if(NamedCodes.begin(), NamedCodes.end(),
                                  [&](const auto& entry) { return entry.first == code; });
  if (named != NamedCodes.end()) {
    out += named->second;
    return true;
  }
  if (code.size() != 2 && code.size() != 3) return false;
  // Mark first: "['e]", "[\"o]", "[^o]", "[,c]", "[=a]", "[.a]", "[-e]", "[=oo]" (named above).
  if (code.size() == 2 && IsAsciiLetter(code[1])) {
    for (const AccentMark& mark : AccentMarks) {
      const std::size_t at = mark.letters.find(code[1]);
      if (mark.mark == code[0] && at != std::string_view::npos) {
        out += NthWord(mark.accented, at);
        return true;
      }
    }
    if (PronunciationMarks.find(code[0]) != std::string_view::npos) {
      out += code[1];
      return true;
    }
  }
  // Mark after: "[a^]" (breve), "[i^]", "[y^]".
  if (code.size() == 2 && IsAsciiLetter(code[0]) && code[1] == '^') {
    out += code[0];
    return true;
  }
  return false;
}

bool IsSoundCode(std::string_view code) {
  if (std::find(SoundCodes.begin(), SoundCodes.end(), code) != SoundCodes.end()) return true;
  if (code.size() != 2) return false;
  const bool markFirst =
      (code[0] == '=' || code[0] == '.' || code[0] == '-') && IsAsciiLetter(code[1]);
  const bool breveAfter = IsAsciiLetter(code[0]) && code[1] == '^';
  return markFirst || breveAfter;
}

// A letter, or a byte of a letter outside ASCII, or the bracket of a code that makes one, or the
// question mark that stands for a sound the source could not write.
bool IsWordPart(char c) {
  return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80 || c == '[' || c == ']' ||
         c == '?';
}

}  // namespace

bool IsRespelling(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') {
      const std::size_t close = text.substr(i, MaxCodeLength + 2).find(']');
      if (close != std::string_view::npos) {
        if (IsSoundCode(text.substr(i + 1, close - 1))) return true;
        // A letter's own accent ("[\"o]" in "Zo[\"o]l.") is no stress mark.
        i += close;
        continue;
      }
    }
    const bool marked = WordMarks.find(text[i]) != std::string_view::npos;
    if (marked && i > 0 && i + 1 < text.size() && IsWordPart(text[i - 1]) &&
        IsWordPart(text[i + 1])) {
      return true;
    }
  }
  return false;
}

std::string ReplaceGcideCodes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Codes are short: the search for the bracket that closes one looks a few bytes ahead.
    const std::size_t close =
        text[i] == '[' ? text.substr(i, MaxCodeLength + 2).find(']') : std::string_view::npos;
    if (close != std::string_view::npos && CodeText(text.substr(i + 1, close - 1), out)) {
      i += close + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace olvin
