// Text helpers on single-byte strings. Positions count from 1, as the conversation rules do.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace olvin {

// Removes leading and trailing characters with codes 0 to 32.
std::string Trim(std::string_view text);
// Maps only A-Z to a-z; every other byte is unchanged.
std::string LowerAscii(std::string_view text);
// 1-based position of the first occurrence of pattern in text; 0 when it does not occur, when
// either is empty, or when the pattern is longer than the text.
std::size_t Pos(std::string_view pattern, std::string_view text);
// The last n characters: empty for n <= 0, the whole text for n at or beyond its length.
std::string RightPart(std::string_view text, std::ptrdiff_t n);

// Case folding for whole-line lookups: ASCII letters and the Windows-1252 letters (À-Þ with à-þ
// except × and ÷, Š/š, Œ/œ, Ž/ž, Ÿ/ÿ) compare equal to their other case.
unsigned char FoldCase(unsigned char c);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// FoldCase of every byte, for code that folds long texts at speed.
const std::array<unsigned char, 256>& FoldCaseTable();

}  // namespace olvin
