// The words of plain word lists (one a line, as in /usr/share/dict), which decide which made-up
// forms and which old headwords earn an entry.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace olvin {

using KnownWords = std::unordered_set<std::string>;

// Every line of every list, with A-Z lowercased. Throws ToolError naming a list that cannot be
// read.
KnownWords ReadKnownWords(const std::vector<std::filesystem::path>& lists);

}  // namespace olvin
