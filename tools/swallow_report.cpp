/*
 * Reports which words and later triggers each trigger catches, by running them through the
 * engine's own FindTriggerRow. Catches are first gathered in a vector indexed by row, then those
 * with nothing caught are removed and the rest sorted by total. Line numbers come from RowLines,
 * so the source's lines and table must belong together.
 */
#include "tools/swallow_report.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/trigger_reply.h"
#include "lexicon/known_words.h"
#include "platform/text.h"
#include "tools/quoted.h"

namespace olvin {

namespace {

constexpr std::size_t ExampleCount = 5;

struct Catches {
  int row = 0;
  std::vector<std::string> words;
  std::vector<int> triggers;  // the rows of the later triggers caught

  std::size_t Total() const { return words.size() + triggers.size(); }
};

// Sorted, so the examples a report names do not depend on how the lists were hashed.
std::vector<std::string> TypedWords(const std::vector<std::filesystem::path>& wordLists) {
  std::vector<std::string> words;
  for (const std::string& word : ReadKnownWords(wordLists)) {
    if (!word.ends_with("'s")) words.push_back(word);
  }
  std::sort(words.begin(), words.end());
  return words;
}

// Shortest first: the short words are the common ones, and the ones an author can judge.
void SortForExamples(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    // Length decides first and the text breaks ties, so "to" comes before "ace"; the views spare
    // copying the strings.
    return std::tuple(a.size(), std::string_view(a)) < std::tuple(b.size(), std::string_view(b));
  });
}

// The first few items as named, in parentheses, with "..." when there are more.
template <typename Item, typename Name>
std::string ExampleList(const std::vector<Item>& items, Name name) {
  std::string list;
  for (std::size_t i = 0; i < items.size() && i < ExampleCount; ++i) {
    list += (i == 0 ? "" : ", ") + name(items[i]);
  }
  // Six items give five names and then "...", while exactly five end without it.
  return " (" + list + (items.size() > ExampleCount ? ", ...)" : ")");
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void ReportSwallowedWords(const ResponseSourceView& source,
                          const std::vector<std::filesystem::path>& wordLists,
                          std::ostream& report) {
  const ResponseTable& table = source.table;
  std::vector<Catches> catches(static_cast<std::size_t>(table.RowsInUse()));
  // The row is stored because the index stops being the row once entries are erased and sorted
  // below.
  for (int row = 0; row < table.RowsInUse(); ++row) catches[row].row = row;

  const std::vector<std::string> words = TypedWords(wordLists);
  for (const std::string& word : words) {
    const TriggerMatch match = FindTriggerRow(table, word);
    // A word that is the trigger itself is what the trigger is for.
    if (match.Matched() && LowerAscii(table.Cell(match.row, 0)) != word) {
      // A word is credited only to the row that the match returns, so no entry of the list is
      // counted under two triggers.
      catches[match.row].words.push_back(word);
    }
  }
  for (int row = 0; row < table.RowsInUse(); ++row) {
    if (table.Cell(row, 0).empty()) continue;
    const TriggerMatch match = FindTriggerRow(table, LowerAscii(table.Cell(row, 0)));
    // A trigger that matches its own row is reachable; another row means that trigger answers in
    // its place.
    if (match.Matched() && match.row != row) catches[match.row].triggers.push_back(row);
  }

  std::erase_if(catches, [](const Catches& c) { return c.Total() == 0; });
  // Triggers with equal totals stay in row order, since the entries were still in that order
  // before this sort.
  std::stable_sort(catches.begin(), catches.end(),
                   [](const Catches& a, const Catches& b) { return a.Total() > b.Total(); });
  std::size_t caughtWords = 0;
  for (const Catches& c : catches) caughtWords += c.words.size();

  report << "what the triggers catch of " << words.size()
         << " words typed alone (lowercase, possessives left out) and of the later triggers: "
         << Counted(catches.size(), "trigger catches", "triggers catch") << " "
         << Counted(caughtWords, "word", "words") << ", most first\n";
  // Indexed by row, so it is looked up with the stored row and not with the position in the sorted
  // list.
  const std::vector<std::size_t> rowLines = RowLines(source.lines);
  for (Catches& c : catches) {
    report << "  " << source.path << ":" << rowLines[c.row] << ": " << Quoted(table.Cell(c.row, 0))
           << " catches";
    if (!c.words.empty()) {
      // Only the order of the examples changes here; the counts are already settled.
      SortForExamples(c.words);
      report << " " << Counted(c.words.size(), "word", "words")
             << ExampleList(c.words, [](const std::string& word) { return Quoted(word); });
    }
    if (!c.triggers.empty()) {
      // The joining word depends on whether the words part was written: "catches 2 words (...) and
      // 1 later trigger (...)".
      report << (c.words.empty() ? " " : " and ")
             << Counted(c.triggers.size(), "later trigger", "later triggers")
             << ExampleList(c.triggers, [&](int row) {
                  return Quoted(table.Cell(row, 0)) + " at line " + std::to_string(rowLines[row]);
                });
    }
    report << "\n";
  }
}

}  // namespace olvin
