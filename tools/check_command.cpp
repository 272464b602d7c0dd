/*
 * Checks a response source and writes figures about it. The source, dictionaries, cases and corpus
 * are read before the first write, so an unreadable one or a malformed row leaves the report
 * empty. One table and one dictionary, filled at the start, then serve the sections: several
 * figures come from putting lines through a TurnProbe and counting the kinds of answer, while
 * hidden headwords are found by prefix search in a sorted list. Only lint findings and failing
 * cases decide the exit code; the other sections inform.
 */
#include "tools/check_command.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "engine/trigger_reply.h"
#include "lexicon/input_file.h"
#include "platform/text.h"
#include "tools/conversation_cases.h"
#include "tools/corpus_report.h"
#include "tools/exit_codes.h"
#include "tools/response_lint.h"
#include "tools/response_source.h"
#include "tools/swallow_report.h"
#include "tools/turn_probe.h"

namespace olvin {

namespace {

constexpr std::string_view EntryEnd = "~~~";
constexpr std::size_t HiddenExamples = 3;

// Answers by kind, indexed by AnswerKind.
using AnswerCounts = std::array<std::size_t, 5>;

// The array's [] is unchecked, so the value of each AnswerKind must stay below 5; a kind added
// past that needs a larger array.
std::size_t Count(const AnswerCounts& answers, AnswerKind kind) {
  return answers[static_cast<std::size_t>(kind)];
}

std::size_t EntryCount(const AnswerCounts& answers) {
  return Count(answers, AnswerKind::Entry) + Count(answers, AnswerKind::RandomEntry);
}

// When each row's first reply is typed as the idle prompt types it.
AnswerCounts IdlePromptAnswers(const ResponseTable& table, const DictionaryList& dictionary) {
  TurnProbe probe(table, dictionary);
  AnswerCounts answers{};
  for (int row = 0; row < table.RowsInUse(); ++row) {
    // Cell 0 is the trigger, so cell 1 is the row's first reply.
    ++answers[static_cast<std::size_t>(probe.Answer(std::string(table.Cell(row, 1))).kind)];
  }
  return answers;
}

// Every reply Olvin can type that asks something back: the replies of the rows in use and the
// default replies, of which the first is row 0's trigger.
std::size_t QuestionReplies(const ResponseTable& table) {
  const auto asks = [](std::string_view reply) { return reply.ends_with('?'); };
  // The loop below starts at cell 1, so row 0's trigger is counted here or not at all.
  std::size_t questions = asks(table.Cell(0, 0)) ? 1 : 0;
  for (int row = 0; row < table.RowsInUse(); ++row) {
    for (int cell = 1; cell <= table.ReplyCount(row); ++cell) {
      if (asks(table.Cell(row, cell))) ++questions;
    }
  }
  return questions;
}

std::string CapitalFirst(std::string text) {
  // Only a to z change, by their ASCII distance: 'h' (104) becomes 'H' (72). Other bytes, accented
  // letters included, stay as they are.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// A turn keeps nothing from the one before it, so a short answer gets the same kind of answer
// after every question: one pass over the answers gives the figure for all of them.
void ReportFollowUps(FileSystem& files, const std::string& path, const ResponseTable& table,
                     const DictionaryList& dictionary, bool withDictionary, std::ostream& report) {
  std::vector<std::string> answers;
  for (std::string& line : ReadResponseLines(files, path)) {
    if (!line.empty() && !line.starts_with('#')) answers.push_back(std::move(line));
  }
  TurnProbe probe(table, dictionary);
  AnswerCounts typed{};
  AnswerCounts capitalised{};
  std::vector<std::string> missed;
  for (const std::string& answer : answers) {
    const AnswerKind kind = probe.Answer(answer).kind;
    ++typed[static_cast<std::size_t>(kind)];
    // Only the answer as typed decides whether it is listed as missed; the capitalised form adds
    // to its own counts alone.
    if (kind != AnswerKind::Trigger) missed.push_back(answer);
    ++capitalised[static_cast<std::size_t>(probe.Answer(CapitalFirst(answer)).kind)];
  }
  const auto figures = [&](const AnswerCounts& counts) {
    // A turn that gets no answer is in none of the three figures, so they may add up to less than
    // the number of short answers.
    return std::to_string(Count(counts, AnswerKind::Trigger)) + " reach a trigger, " +
           std::to_string(EntryCount(counts)) + " a dictionary entry, " +
           std::to_string(Count(counts, AnswerKind::DefaultReply)) + " a default reply";
  };
  report << "replies that end with a question mark: " << QuestionReplies(table)
         << "; after each, of " << answers.size() << " short answers (" << path
         << "): " << figures(typed) << (withDictionary ? "" : " (no dictionary given)") << "\n"
         << "  the same answers with a capital first letter: " << figures(capitalised) << "\n";
  if (missed.empty()) return;
  report << "  short answers that reach no trigger:";
  for (std::size_t i = 0; i < missed.size(); ++i) {
    report << (i == 0 ? " \"" : ", \"") << missed[i] << "\"";
  }
  report << "\n";
}

std::vector<std::string> LowercaseHeadwords(const DictionaryList& dictionary) {
  std::vector<std::string> headwords;
  // The first line heads an entry, and so does each line after an end line: the lines tea, n. 1. a
  // drink, ~~~, cup give tea and cup.
  bool atHeadword = true;
  for (std::size_t i = 0; i < dictionary.LineCount(); ++i) {
    const std::string_view line = dictionary.Line(i);
    if (atHeadword) headwords.push_back(LowerAscii(line));
    atHeadword = line == EntryEnd;
  }
  // The prefix search in ReportHiddenHeadwords needs this order. Duplicates stay and are counted
  // each time.
  std::sort(headwords.begin(), headwords.end());
  return headwords;
}

void ReportHiddenHeadwords(const std::vector<std::string>& lines, const ResponseTable& table,
                           const DictionaryList& dictionary, const std::string& path,
                           std::ostream& report) {
  const std::vector<std::string> headwords = LowercaseHeadwords(dictionary);
  const std::vector<Placement> placements = PlaceLines(lines);
  report << "headwords in the dictionary: " << headwords.size() << "\n"
         << "headwords that each trigger hides from a bare-word lookup (typed in lowercase):\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Placement& at = placements[i];
    // Only trigger lines of rows in use count. An empty prefix would begin every headword and so
    // must be skipped.
    if (at.cell != 0 || lines[i].empty() || at.row >= table.RowsInUse()) continue;
    const std::string prefix = LowerAscii(lines[i]);
    // In sorted order the headwords with one prefix stand together. For hi in hat, hill, hint,
    // hot, first stops at hill and last at hot, so 2 are hidden; a headword equal to the trigger
    // counts too.
    const auto first = std::lower_bound(headwords.begin(), headwords.end(), prefix);
    const auto last = std::partition_point(
        first, headwords.end(), [&](const std::string& h) { return h.starts_with(prefix); });
    if (first == last) continue;
    report << "  " << path << ":" << i + 1 << ": \"" << lines[i] << "\" hides " << last - first;
    for (auto h = first; h != last && h - first < static_cast<std::ptrdiff_t>(HiddenExamples);
         ++h) {
      report << (h == first ? " (" : ", ") << "\"" << *h << "\"";
    }
    // Three headwords end with a plain bracket; a fourth is not named and turns into the dots.
    report << (last - first > static_cast<std::ptrdiff_t>(HiddenExamples) ? ", ...)\n" : ")\n");
  }
}

std::string_view LastLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // With the line ends at the tail gone, the last newline left is the one before the last line:
  // a\r\n~~~\r\n gives ~~~. The result points into text.
  const std::size_t newline = text.rfind('\n');
  return newline == std::string_view::npos ? text : text.substr(newline + 1);
}

// The files one after another, each entry kept whole: a file whose last entry lacks its end
// line gets one, so the next file's first headword starts an entry of its own.
std::string DictionaryText(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) {
    const std::string part = ReadInputFile(path);
    // Without this an empty file would add a bare end line, which at the start of the text would
    // be read as a headword.
    if (part.empty()) continue;
    text += part;
    // A last line without a newline must be closed first, or the end line would be glued to it and
    // not be recognised.
    if (!part.ends_with('\n')) text += "\r\n";
    if (LastLine(part) != EntryEnd) text += std::string(EntryEnd) + "\r\n";
  }
  return text;
}

int ReplyTotal(const ResponseTable& table) {
  int replies = 0;
  for (int row = 0; row < table.RowsInUse(); ++row) replies += table.ReplyCount(row);
  return replies;
}

}  // namespace

int RunCheckCommand(FileSystem& files, const CheckOptions& options, std::ostream& report) {
  const std::vector<std::string> lines = ReadResponseLines(files, options.path);
  const bool withDictionary = !options.dictionaries.empty();
  const std::vector<ConversationCase> cases =
      options.cases ? ReadConversationCases(*options.cases, withDictionary)
                    : std::vector<ConversationCase>();
  const std::vector<CorpusLine> corpus =
      options.corpus ? ReadCorpus(*options.corpus) : std::vector<CorpusLine>();
  ResponseTable table;
  FillFromLines(table, lines);
  DictionaryList dictionary;
  // Without dictionaries the text is empty and lookups find nothing, which is why the figures then
  // carry a note.
  dictionary.LoadFromText(DictionaryText(options.dictionaries));
  const ResponseSourceView source{options.path, lines, table};

  const std::vector<Finding> findings = LintResponses(lines, table);
  for (const Finding& finding : findings) {
    report << options.path << ":" << finding.line << ": " << finding.message << "\n";
  }
  const AnswerCounts answers = IdlePromptAnswers(table, dictionary);
  report << options.path << ": " << findings.size()
         << (findings.size() == 1 ? " finding" : " findings") << "\n"
         << "lines: " << lines.size() << "\n"
         << "rows in use: " << table.RowsInUse() << "\n"
         << "replies: " << ReplyTotal(table) << "\n"
         << "first replies as idle prompts: " << table.RowsInUse() << "; answered by a trigger "
         << Count(answers, AnswerKind::Trigger) << ", by a dictionary entry " << EntryCount(answers)
         << ", by a default reply " << Count(answers, AnswerKind::DefaultReply)
         << (withDictionary ? "" : " (no dictionary given)") << "\n";
  if (options.followUps) {
    ReportFollowUps(files, *options.followUps, table, dictionary, withDictionary, report);
  }
  if (withDictionary) ReportHiddenHeadwords(lines, table, dictionary, options.path, report);
  if (!options.wordLists.empty()) {
    ReportSwallowedWords(source, {options.wordLists.begin(), options.wordLists.end()}, report);
  }
  if (options.corpus) {
    ReportCorpus(corpus, *options.corpus, source, dictionary, withDictionary, report);
  }
  const std::size_t failingCases =
      options.cases ? ReportConversationCases(cases, *options.cases, source, dictionary, report)
                    : 0;
  // && binds tighter than ?:, so no findings but one failing case still gives ExitFindings.
  return findings.empty() && failingCases == 0 ? ExitSuccess : ExitFindings;
}

}  // namespace olvin
