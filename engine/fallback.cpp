/*
 * Answers a turn that the trigger and dictionary stages left open. Text equal to a fact command
 * prints a random dictionary entry; other text gets a typed default reply. The answer records
 * which of the two happened.
 */
#include "engine/fallback.h"

#include <algorithm>
#include <string_view>

#include "engine/dictionary_query.h"
#include "engine/query_rules.h"
#include "engine/typewriter.h"
#include "platform/text.h"

namespace olvin {

namespace {

bool IsFactCommand(std::string_view text) {
  return std::ranges::find(FactCommands, text) != FactCommands.end();
}

}  // namespace

TurnAnswer AnswerFallback(ChatWindow& window, const DictionaryList& dictionary,
                          const ResponseTable& table, RandomSource& random) {
  // The command test compares whole strings, so a blank left around "educate me" would miss it.
  window.SetInputText(Trim(window.InputText()));
  TurnAnswer answer;
  // Copied before the box is cleared below, so the answer still holds the command.
  answer.text = window.InputText();
  if (IsFactCommand(answer.text)) {
    answer.kind = AnswerKind::RandomEntry;
    answer.line = PrintRandomEntry(window, dictionary, random);
    window.ClearInput();
    return answer;
  }
  answer.kind = AnswerKind::DefaultReply;
  answer.reply = ChooseDefaultReply(random);
  ShowTyped(window, TypeDefaultReply(table.Cell(answer.reply.row, answer.reply.cell), random));
  return answer;
}

std::size_t PrintRandomEntry(ChatWindow& window, const DictionaryList& dictionary,
                             RandomSource& random) {
  const std::size_t count = dictionary.LineCount();
  std::size_t line = random.Below(static_cast<std::uint32_t>(count));
  // The chosen line's entry is skipped: printing starts after the next "~~~" line, or past the
  // end of the list, where a line reads as empty.
  do {
    ++line;
  } while (line < count && dictionary.Line(line) != EntryEndLine);
  if (line <= count) ++line;
  PrintEntry(window, dictionary, line);
  return line;
}

ReplyCell ChooseDefaultReply(RandomSource& random) {
  return {0, static_cast<int>(random.Below(DefaultReplyCells))};
}

}  // namespace olvin
