// What a response source does with a corpus of typed lines, each tagged with the intent its writer
// meant: the lines a trigger swallows (much longer than the trigger, or of another intent than
// most of the lines it catches) and the intents that mostly end in a default reply. Information
// for an author, not findings: a general trigger is meant to catch longer lines.
//
// A corpus holds one line a row, INTENT<TAB>LINE, in UTF-8 as people type it; a first row
// "intent<TAB>line" is a header, and empty rows and rows beginning with # are skipped.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "knowledge/dictionary_list.h"
#include "tools/response_source.h"

namespace olvin {

struct CorpusLine {
  std::size_t line = 0;  // 1-based, in the corpus file
  std::string intent;    // trimmed
  std::string text;      // as typed, blanks kept

  bool operator==(const CorpusLine&) const = default;
};

// The rows of the corpus at path, in order. Throws ToolError "<path>:<line>: ..." for a row
// without an intent or a line, and "<path>: ..." for a corpus without rows.
std::vector<CorpusLine> ReadCorpus(const std::string& path);

// A line is much longer than the trigger that catches it when it has at least two words more and
// the trigger is at most a third of its characters: "ok" for "ok so my boss fired me", not "i
// feel" for "i feel sad". Words are runs of characters above the blank.
bool MuchLongerThanTrigger(const std::string& trigger, const std::string& trimmedLine);

// Answers every line as a turn of its own and writes the figures, each trigger's swallowed lines
// (most first) and the intents that more than half of whose lines get a default reply.
void ReportCorpus(const std::vector<CorpusLine>& corpus, const std::string& corpusPath,
                  const ResponseSourceView& source, const DictionaryList& dictionary,
                  bool withDictionary, std::ostream& report);

}  // namespace olvin
