// The plain dictionary text (the data2.txt form) as entries: a headword line, definition lines, a
// line "~~~" ending each entry, every line ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvin {

struct PlainEntry {
  std::string headword;
  std::vector<std::string> lines;
  // Lines written before the headword, which a lookup finds as well: "cat?" for the term that
  // "what is a cat?" leaves (lexicon/query_aliases.h). A parsed entry has none.
  std::vector<std::string> aliases = {};
};

// The entries of a text in that form (CR LF, LF or CR end a line). Throws ToolError
// "<fileName>:<line>: ..." when the text does not end with "~~~".
std::vector<PlainEntry> ParsePlainDictionary(std::string_view text, const std::string& fileName);

// The text of the entries, every line ended by CR LF.
std::string WritePlainDictionary(const std::vector<PlainEntry>& entries);

// The headword with the program's case folding (ASCII and the Windows-1252 letters).
std::string FoldedKey(std::string_view headword);

}  // namespace olvin
