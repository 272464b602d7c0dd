// olvin-data wordnet [DIR] OUT: the dictionary source built from the WordNet database.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace olvin {

inline constexpr const char* DefaultWordNetDirectory = "/usr/share/wordnet";

// Builds the dictionary from the database in directory, writes it to outPath and reports its
// figures on report. Throws ToolError naming the file that failed.
// Forms that WordNet's detachment rules make get an entry when one of wordLists holds them.
void RunWordnetCommand(FileSystem& files, const std::string& directory, const std::string& outPath,
                       const std::vector<std::string>& wordLists, std::ostream& report);

}  // namespace olvin
