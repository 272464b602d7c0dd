// GCIDE writes letters outside ASCII as codes in brackets: "[=a]" a with a macron, "[\"o]" o with
// an umlaut, "[ae]" the ligature, "[th]" and "[eth]", Greek letters by name ("[alpha]").
#pragma once

#include <string>
#include <string_view>

namespace olvin {

// text with every known code replaced by its letters (UTF-8); other brackets stay.
std::string ReplaceGcideCodes(std::string_view text);

// Whether text is written in GCIDE's respelling of a pronunciation: it holds a code that only the
// respelling uses (a macron, dot or breve over a letter: "[=a]", "[a^]"; a named sound: "[aum]")
// or a stress or syllable mark inside a word ("hal*stat\"ti*an").
bool IsRespelling(std::string_view text);

}  // namespace olvin
