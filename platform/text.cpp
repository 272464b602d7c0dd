/*
 * Works on single bytes without asking the locale, so results are the same on every machine. Case
 * folding goes through one table built at compile time, which FoldCase, EqualIgnoringCase and
 * callers of FoldCaseTable share; LowerAscii stays apart from it and leaves bytes from 0x80 up
 * alone.
 */
#include "platform/text.h"

#include <array>

namespace olvin {

namespace {

bool IsTrimmed(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass as blanks without the
  // cast.
  return static_cast<unsigned char>(c) <= 32;
}

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // Windows-1252 capitals À-Þ fold onto à-þ; × (0xD7) has no lowercase partner.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    // Capitals lie 32 below their small letters here too: 0xC0 becomes 0xE0. The four letters set
    // one by one below do not follow that distance.
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 32);
  }
  table[0x8A] = 0x9A;  // Š š
  table[0x8C] = 0x9C;  // Œ œ
  table[0x8E] = 0x9E;  // Ž ž
  table[0x9F] = 0xFF;  // Ÿ ÿ
  return table;
}

constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

std::size_t Pos(std::string_view pattern, std::string_view text) {
  if (pattern.empty() || text.empty()) return 0;
  const std::size_t found = text.find(pattern);
  // Moves from counting at 0 to counting at 1, which leaves 0 free for "not found": "b" in "abc"
  // gives 2.
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string RightPart(std::string_view text, std::ptrdiff_t n) {
  if (n <= 0) return {};
  const auto count = static_cast<std::size_t>(n);
  return count >= text.size() ? std::string(text) : std::string(text.substr(text.size() - count));
}

const std::array<unsigned char, 256>& FoldCaseTable() {
  return FoldTable;
}

unsigned char FoldCase(unsigned char c) {
  return FoldTable[c];
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Most texts compared equal are equal byte for byte (the lines a dictionary repeats).
  if (a == b) return true;
  // Sizes are equal here, so one index serves both texts.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldTable[static_cast<unsigned char>(a[i])] !=
        FoldTable[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

}  // namespace olvin
