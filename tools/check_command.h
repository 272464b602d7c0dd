// olvin-data check: reports what in a response source the program would drop, never consult or
// never match, with line numbers, and figures about the conversation it makes.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace olvin {

struct CheckOptions {
  std::string path = "data.txt";
  // Plain dictionary sources (data2.txt form), read in order as one dictionary: adds the
  // headwords each trigger hides from a bare-word lookup, and lets the idle-prompt figure count
  // dictionary answers.
  std::vector<std::string> dictionaries;
  // A list of common short answers, one a line (lines beginning with # are notes): reports how
  // many of them reach a trigger when typed after one of Olvin's questions.
  std::optional<std::string> followUps;
  // Conversation cases ("INPUT => EXPECTED" a line): each that another stage or trigger answers
  // is a finding.
  std::optional<std::string> cases;
  // Word lists (one word a line): reports what each trigger catches of their words typed alone.
  std::vector<std::string> wordLists;
  // A corpus of typed lines tagged with intents ("INTENT<TAB>LINE" a row): reports the lines each
  // trigger swallows and the intents that mostly get a default reply.
  std::optional<std::string> corpus;
};

// Writes the findings and the figures to report. Gives ExitSuccess when there is no finding and
// no failing case, ExitFindings otherwise; throws ToolError when a file cannot be read or a case
// line or corpus row is malformed (before anything is written).
int RunCheckCommand(FileSystem& files, const CheckOptions& options, std::ostream& report);

}  // namespace olvin
