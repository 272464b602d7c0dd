// Conversation cases: typed lines, each with the stage that must answer it, checked against a
// response source by running the engine's own turn on them. A case is one line of its file,
// "INPUT => EXPECTED", where EXPECTED is a trigger written as its line in data.txt reads, or one of
// the words "entry" (a dictionary entry), "default" (a default reply) and "fact" (a fact command).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "knowledge/dictionary_list.h"
#include "tools/response_source.h"

namespace olvin {

enum class ExpectedAnswer { Trigger, Entry, DefaultReply, Fact };

struct ConversationCase {
  std::size_t line = 0;  // 1-based, in the cases file
  std::string input;     // as typed: what stands before " => ", capitals and blanks kept
  ExpectedAnswer expected = ExpectedAnswer::Trigger;
  std::string trigger;  // for ExpectedAnswer::Trigger

  bool operator==(const ConversationCase&) const = default;
};

// The cases of the file at path, in order; empty lines, lines of blanks and lines beginning with
// # are skipped. Throws ToolError "<path>:<line>: ..." for a line that is no case, and for an
// "entry" or "default" case when no dictionary is given: without one, neither can be told apart.
std::vector<ConversationCase> ReadConversationCases(const std::string& path, bool withDictionary);

// Runs each case as a turn of its own and writes a line for every case that something else
// answers, then a summary line. Gives the number of failing cases.
std::size_t ReportConversationCases(const std::vector<ConversationCase>& cases,
                                    const std::string& casesPath, const ResponseSourceView& source,
                                    const DictionaryList& dictionary, std::ostream& report);

}  // namespace olvin
