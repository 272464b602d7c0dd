// What each trigger catches that was meant for something else: a later trigger typed as it reads
// (lowercase) and the words of word lists typed alone, which would otherwise reach the dictionary.
// A trigger is a plain prefix, so a short one takes every longer word it begins.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "tools/response_source.h"

namespace olvin {

// Writes, for every trigger that catches a longer word or a later trigger, how many and the first
// few, the triggers that catch most first. The words are typed lowercase, possessives left out.
// Throws ToolError naming a list that cannot be read.
void ReportSwallowedWords(const ResponseSourceView& source,
                          const std::vector<std::filesystem::path>& wordLists,
                          std::ostream& report);

}  // namespace olvin
