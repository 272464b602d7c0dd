/*
 * Reads typed lines with the stage or trigger expected to answer them, runs each through a
 * TurnProbe and reports those that something else answers. ReadConversationCases turns the file
 * into cases and stops at the first malformed line, so ReportConversationCases works on a complete
 * list. There Holds decides whether a case passes, and AnswerNames puts the expected and the
 * actual answer into words for those that fail.
 */
#include "tools/conversation_cases.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>
#include <utility>

#include "lexicon/input_file.h"
#include "lexicon/tool_error.h"
#include "platform/text.h"
#include "tools/quoted.h"
#include "tools/response_source.h"
#include "tools/text_lines.h"
#include "tools/turn_probe.h"

namespace olvin {

namespace {

// The blanks are part of the separator: hi=>entry has none and is refused.
constexpr std::string_view Separator = " => ";

// These words name a stage, so a trigger spelled the same cannot be expected by its text.
constexpr std::array<std::pair<std::string_view, ExpectedAnswer>, 3> StageWords = {{
    {"entry", ExpectedAnswer::Entry},
    {"default", ExpectedAnswer::DefaultReply},
    {"fact", ExpectedAnswer::Fact},
}};

// The input runs to the last separator: a typed line may hold " => " itself, a trigger hardly.
ConversationCase ParseCase(std::string_view line, std::size_t number, const std::string& path) {
  // For a => b => hi the input is a => b and the expected trigger is hi.
  const std::size_t at = line.rfind(Separator);
  const auto fail = [&](const std::string& why) {
    return ToolError(path + ":" + std::to_string(number) + ": " + why);
  };
  if (at == std::string_view::npos) {
    throw fail("a case is written INPUT => EXPECTED, and this line has no \" => \"");
  }
  ConversationCase parsed;
  parsed.line = number;
  parsed.input = std::string(line.substr(0, at));
  // Only the expected side is trimmed; blanks in the input reach the turn as typed.
  const std::string expected = Trim(line.substr(at + Separator.size()));
  if (expected.empty()) {
    throw fail("nothing is expected after \" => \": a trigger, entry, default or fact");
  }
  // The match is exact and minds case, so Entry with a capital is taken as a trigger's text.
  const auto stage =
      std::ranges::find(StageWords, expected, &decltype(StageWords)::value_type::first);
  if (stage == StageWords.end()) {
    // The expected field keeps its default, Trigger.
    parsed.trigger = expected;
  } else {
    parsed.expected = stage->second;
  }
  return parsed;
}

bool NeedsDictionary(ExpectedAnswer expected) {
  return expected == ExpectedAnswer::Entry || expected == ExpectedAnswer::DefaultReply;
}

// Says which stage answered, and for a trigger where its row begins in the source.
class AnswerNames {
 public:
  AnswerNames(const ResponseSourceView& source, const DictionaryList& dictionary)
      : source_(source), dictionary_(dictionary), rowLines_(RowLines(source.lines)) {}

  std::string Expected(const ConversationCase& c) const {
    switch (c.expected) {
      case ExpectedAnswer::Trigger:
        return "trigger " + Quoted(c.trigger) + TriggerPlace(c.trigger);
      case ExpectedAnswer::Entry:
        return "a dictionary entry";
      case ExpectedAnswer::DefaultReply:
        return "a default reply";
      case ExpectedAnswer::Fact:
        return "a fact command's random entry";
    }
    return {};
  }

  std::string Actual(const TurnAnswer& answer) const {
    switch (answer.kind) {
      case AnswerKind::Trigger:
        return "trigger " + Quoted(source_.table.Cell(answer.reply.row, 0)) + " (" + source_.path +
               ":" + std::to_string(RowLine(answer.reply.row)) + ")";
      case AnswerKind::Entry:
        return "the dictionary entry " + Quoted(dictionary_.Line(answer.line));
      case AnswerKind::RandomEntry:
        return "a fact command's random entry";
      case AnswerKind::DefaultReply:
        return "a default reply";
      case AnswerKind::Nothing:
        break;
    }
    return "nothing";
  }

 private:
  // A row with no recorded line gives 0 rather than a read past the end; a negative row becomes a
  // huge size_t and gives 0 as well.
  std::size_t RowLine(int row) const {
    return static_cast<std::size_t>(row) < rowLines_.size() ? rowLines_[row] : 0;
  }

  std::string TriggerPlace(const std::string& trigger) const {
    // Rows are searched from the top for the exact text, so of two rows with the same trigger the
    // first is named.
    for (int row = 0; row < source_.table.RowsInUse(); ++row) {
      if (source_.table.Cell(row, 0) == trigger) {
        return " (" + source_.path + ":" + std::to_string(RowLine(row)) + ")";
      }
    }
    return " (no row of " + source_.path + " has it)";
  }

  ResponseSourceView source_;
  // Held by reference: the dictionary must outlive this object.
  const DictionaryList& dictionary_;
  std::vector<std::size_t> rowLines_;
};

bool Holds(const ConversationCase& c, const TurnAnswer& answer, const ResponseTable& table) {
  switch (c.expected) {
    case ExpectedAnswer::Trigger:
      // The text is compared, not the row: when two rows share a trigger, either may answer.
      // Capitals must match the source line.
      return answer.kind == AnswerKind::Trigger && table.Cell(answer.reply.row, 0) == c.trigger;
    case ExpectedAnswer::Entry:
      return answer.kind == AnswerKind::Entry;
    case ExpectedAnswer::DefaultReply:
      return answer.kind == AnswerKind::DefaultReply;
    case ExpectedAnswer::Fact:
      return answer.kind == AnswerKind::RandomEntry;
  }
  return false;
}

}  // namespace

std::vector<ConversationCase> ReadConversationCases(const std::string& path, bool withDictionary) {
  const std::string text = ReadInputFile(path);
  std::vector<ConversationCase> cases;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The # counts only as the first character; a line with a blank before it is read as a case.
    if (Trim(lines[i]).empty() || lines[i].starts_with('#')) continue;
    ConversationCase parsed = ParseCase(lines[i], i + 1, path);
    // Refused while reading, since without a dictionary a line meant for an entry could end in a
    // default reply, and a default case could pass for that reason alone.
    if (!withDictionary && NeedsDictionary(parsed.expected)) {
      throw ToolError(path + ":" + std::to_string(i + 1) +
                      ": an entry or default case needs the dictionary: give it with "
                      "--dictionary FILE");
    }
    cases.push_back(std::move(parsed));
  }
  return cases;
}

std::size_t ReportConversationCases(const std::vector<ConversationCase>& cases,
                                    const std::string& casesPath, const ResponseSourceView& source,
                                    const DictionaryList& dictionary, std::ostream& report) {
  TurnProbe probe(source.table, dictionary);
  const AnswerNames names(source, dictionary);
  std::size_t failing = 0;
  for (const ConversationCase& c : cases) {
    const TurnAnswer& answer = probe.Answer(c.input);
    if (Holds(c, answer, source.table)) continue;
    ++failing;
    report << casesPath << ":" << c.line << ": " << Quoted(c.input) << " expects "
           << names.Expected(c) << ", but " << names.Actual(answer) << " answers it\n";
  }
  // The summary comes even when every case holds or there are none; 1 alone takes the singular.
  report << casesPath << ": " << cases.size() << (cases.size() == 1 ? " case, " : " cases, ")
         << failing << " failing\n";
  return failing;
}

}  // namespace olvin
