/*
 * Runs typed lines tagged with intents through the engine's turn and reports two things: lines
 * that a trigger catches though they are much longer than it or of another intent than its main
 * one, and intents that mainly get default replies. ReadCorpus builds the list; ReportCorpus makes
 * one pass over it, sorting lines by the kind of their answer into per-trigger and per-intent
 * records. Those records point into the corpus, which must stay unchanged until the two closing
 * reports are written.
 */
#include "tools/corpus_report.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string_view>

#include "lexicon/input_file.h"
#include "lexicon/tool_error.h"
#include "platform/text.h"
#include "terminal/windows1252.h"
#include "tools/quoted.h"
#include "tools/text_lines.h"
#include "tools/turn_probe.h"

namespace olvin {

namespace {

constexpr std::size_t DefaultExamples = 3;

std::size_t WordCount(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (const char c : text) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and pass for a
    // blank. Tabs and control characters do count as blanks.
    const bool blank = static_cast<unsigned char>(c) <= ' ';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// part of whole as a percentage with one decimal, rounded half up.
std::string Percent(std::size_t part, std::size_t whole) {
  // Adding half of whole rounds the tenths: 2 of 3 gives (2000 + 1) / 3 = 667, written 66.7%.
  // whole must not be 0; an intent has at least one line once it is recorded.
  const std::size_t tenths = (part * 1000 + whole / 2) / whole;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

struct Swallowed {
  const CorpusLine* line;
  bool longer;
  bool otherIntent;
};

// The lines that one trigger answers, and of those the ones it swallows.
struct TriggerCatches {
  // Kept in the record because filtering and sorting break the tie between position and row.
  int row = 0;
  std::vector<std::pair<const CorpusLine*, bool>> caught;  // with whether much longer
  std::string majority;
  std::size_t majorityCount = 0;
  std::vector<Swallowed> swallowed;

  // The intent of most of the lines, the first by name on a tie.
  void FindSwallowed() {
    std::map<std::string, std::size_t> intents;
    for (const auto& [line, longer] : caught) ++intents[line->intent];
    for (const auto& [intent, count] : intents) {
      // The map runs in name order and only a larger count replaces the leader, so with bye 2 and
      // greet 2 the majority is bye.
      if (count > majorityCount) {
        majority = intent;
        majorityCount = count;
      }
    }
    // This appends, so FindSwallowed is to run once per trigger.
    for (const auto& [line, longer] : caught) {
      const bool other = line->intent != majority;
      if (longer || other) swallowed.push_back({line, longer, other});
    }
  }
};

struct IntentAnswers {
  std::string name;
  std::size_t lines = 0;
  std::vector<const CorpusLine*> defaults;
};

const char* SwallowedWhy(const Swallowed& s) {
  if (s.longer && s.otherIntent) return "much longer, another intent";
  // Called for lines with at least one of the two flags set; the last branch relies on that.
  return s.longer ? "much longer" : "another intent";
}

void ReportSwallowed(std::vector<TriggerCatches>& triggers, const std::string& corpusPath,
                     const ResponseSourceView& source, std::ostream& report) {
  for (TriggerCatches& t : triggers) t.FindSwallowed();
  std::erase_if(triggers, [](const TriggerCatches& t) { return t.swallowed.empty(); });
  // The records start in row order and the sort is stable, so triggers with equal counts stay in
  // the order of the source.
  std::stable_sort(triggers.begin(), triggers.end(),
                   [](const TriggerCatches& a, const TriggerCatches& b) {
                     return a.swallowed.size() > b.swallowed.size();
                   });
  std::size_t lines = 0;
  for (const TriggerCatches& t : triggers) lines += t.swallowed.size();
  report << "lines a trigger catches that are much longer than it (two words more, the trigger at "
            "most a third of the line) or of another intent than most of its lines: "
         << Counted(triggers.size(), "trigger", "triggers") << ", "
         << Counted(lines, "line", "lines") << ", most first\n";
  const std::vector<std::size_t> rowLines = RowLines(source.lines);
  for (const TriggerCatches& t : triggers) {
    report << "  " << source.path << ":" << rowLines[t.row] << ": "
           << Quoted(source.table.Cell(t.row, 0)) << " catches "
           << Counted(t.caught.size(), "line", "lines") << ", main intent " << t.majority << " ("
           << t.majorityCount << " of " << t.caught.size() << ")\n";
    for (const Swallowed& s : t.swallowed) {
      report << "    " << corpusPath << ":" << s.line->line << ": " << Quoted(s.line->text) << " ("
             << s.line->intent << "): " << SwallowedWhy(s) << "\n";
    }
  }
}

void ReportDefaultIntents(std::vector<IntentAnswers> intents, std::ostream& report) {
  const std::size_t total = intents.size();
  // More than half is strict: 2 of 4 goes, 3 of 5 stays.
  std::erase_if(intents, [](const IntentAnswers& i) { return i.defaults.size() * 2 <= i.lines; });
  // Highest share first, compared without division.
  std::sort(intents.begin(), intents.end(), [](const IntentAnswers& a, const IntentAnswers& b) {
    // Cross products order the shares exactly: 3 of 4 against 2 of 3 is 9 against 8, so the first
    // leads. Equal shares fall back on the name.
    const std::size_t left = a.defaults.size() * b.lines;
    const std::size_t right = b.defaults.size() * a.lines;
    return left != right ? left > right : a.name < b.name;
  });
  report << "intents of which more than half the lines end in a default reply: " << intents.size()
         << " of " << total << "\n";
  for (const IntentAnswers& i : intents) {
    report << "  " << i.name << ": " << i.defaults.size() << " of "
           << Counted(i.lines, "line", "lines") << " (" << Percent(i.defaults.size(), i.lines)
           << "), such as";
    for (std::size_t k = 0; k < i.defaults.size() && k < DefaultExamples; ++k) {
      report << (k == 0 ? " " : ", ") << Quoted(i.defaults[k]->text);
    }
    report << "\n";
  }
}

}  // namespace

std::vector<CorpusLine> ReadCorpus(const std::string& path) {
  const std::string text = ReadInputFile(path);
  std::vector<CorpusLine> corpus;
  const std::vector<std::string_view> lines = SplitLines(text);
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty() || lines[i].starts_with('#')) continue;
    const std::size_t tab = lines[i].find('\t');
    const std::string intent = Trim(lines[i].substr(0, tab));
    // With no tab the whole line became the intent and typed is empty, which the check below
    // refuses.
    const std::string_view typed =
        tab == std::string_view::npos ? std::string_view() : lines[i].substr(tab + 1);
    // Only the first row that is no note can be the header, in any capitals; a later row of the
    // same words is data.
    const bool header =
        first && LowerAscii(intent) == "intent" && LowerAscii(Trim(typed)) == "line";
    first = false;
    if (header) continue;
    if (intent.empty() || Trim(typed).empty()) {
      throw ToolError(path + ":" + std::to_string(i + 1) +
                      ": a corpus row is an intent, a tab and the line as typed");
    }
    corpus.push_back({i + 1, intent, std::string(typed)});
  }
  if (corpus.empty()) throw ToolError(path + ": the corpus has no rows");
  return corpus;
}

bool MuchLongerThanTrigger(const std::string& trigger, const std::string& trimmedLine) {
  // Both tests must hold. For the trigger "my dog", the line "my dog is ill" has the two extra
  // words, but 6 * 3 = 18 is more than its 13 characters, so it is not much longer; "hi" against
  // "hi there you" passes with 6 against 12.
  return WordCount(trimmedLine) >= WordCount(trigger) + 2 &&
         trigger.size() * 3 <= trimmedLine.size();
}

void ReportCorpus(const std::vector<CorpusLine>& corpus, const std::string& corpusPath,
                  const ResponseSourceView& source, const DictionaryList& dictionary,
                  bool withDictionary, std::ostream& report) {
  const ResponseTable& table = source.table;
  TurnProbe probe(table, dictionary);
  std::vector<TriggerCatches> triggers(static_cast<std::size_t>(table.RowsInUse()));
  // Index and row agree during the pass, so a reply's row picks its record directly.
  for (int row = 0; row < table.RowsInUse(); ++row) triggers[row].row = row;
  std::map<std::string, IntentAnswers> intents;
  std::size_t entries = 0;
  std::size_t facts = 0;
  std::size_t defaults = 0;
  std::size_t matched = 0;

  for (const CorpusLine& line : corpus) {
    IntentAnswers& intent = intents[line.intent];
    intent.name = line.intent;
    ++intent.lines;
    // The chat takes UTF-8 and the table is Windows-1252: the probe sees what the chat would.
    const TurnAnswer& answer = probe.Answer(Utf8ToWindows1252(line.text));
    switch (answer.kind) {
      case AnswerKind::Trigger: {
        ++matched;
        const std::string trigger = LowerAscii(table.Cell(answer.reply.row, 0));
        // line must be a reference into corpus here; the address of a copy would dangle after the
        // loop step.
        triggers[answer.reply.row].caught.emplace_back(&line,
                                                       MuchLongerThanTrigger(trigger, answer.text));
        break;
      }
      case AnswerKind::Entry:
        ++entries;
        break;
      case AnswerKind::RandomEntry:
        ++facts;
        break;
      case AnswerKind::DefaultReply:
        ++defaults;
        intent.defaults.push_back(&line);
        break;
      // Such a line still counts in the corpus and intent totals, but in none of the four answer
      // figures.
      case AnswerKind::Nothing:
        break;
    }
  }

  report << "corpus " << corpusPath << ": " << Counted(corpus.size(), "line", "lines") << " of "
         << Counted(intents.size(), "intent", "intents") << "; answered by a trigger " << matched
         << ", by a dictionary entry " << entries << ", by a fact command " << facts
         << ", by a default reply " << defaults << (withDictionary ? "" : " (no dictionary given)")
         << "\n";
  ReportSwallowed(triggers, corpusPath, source, report);
  std::vector<IntentAnswers> byIntent;
  for (auto& [name, answers] : intents) byIntent.push_back(std::move(answers));
  ReportDefaultIntents(std::move(byIntent), report);
}

}  // namespace olvin
