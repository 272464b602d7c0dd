// olvin-data check: reports what in a response source the program would drop, never consult or
// never match, with line numbers, and figures about the conversation it makes.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "knowledge/file_system.h"

namespace olvin {

struct CheckOptions {
  std::string path = "data.txt";
  // A plain dictionary source (data2.txt form): adds the headwords each trigger hides from a
  // bare-word lookup, and lets the idle-prompt figure count dictionary answers.
  std::optional<std::string> dictionary;
  // A list of common short answers, one a line (lines beginning with # are notes): reports how
  // many of them reach a trigger when typed after one of Olvin's questions.
  std::optional<std::string> followUps;
};

// Writes the findings and the figures to report. Gives ExitSuccess when there is no finding and
// ExitFindings otherwise; throws ToolError when a file cannot be read.
int RunCheckCommand(FileSystem& files, const CheckOptions& options, std::ostream& report);

}  // namespace olvin
