/*
 * Runs a chat as a loop of turns over one response table, one dictionary and one random generator,
 * which start-up fills and seeds before the conversation uses them. Each input line is put into
 * the window as Windows-1252 text, and a simulated Enter key makes the conversation answer it.
 * Explanations read the same table and dictionary and turn their text back into UTF-8.
 */
#include "terminal/chat_command.h"

#include <istream>
#include <ostream>

#include "build_settings.h"
#include "engine/conversation.h"
#include "platform/error_dialog_text.h"
#include "startup/startup.h"
#include "terminal/reply_layout.h"
#include "terminal/windows1252.h"

namespace olvin {

namespace {

constexpr std::string_view QuitCommand = "/quit";

constexpr std::string_view Greeting[] = {
    "Olvin, the dictionary with a personality: chat as you would with a person, or ask what a "
    "word means.",
    "Try \"tell me a joke\" or \"what is a cat\".",
    "Leave with /quit or Ctrl+D.",
};

void Greet(std::ostream& out, std::size_t columns) {
  for (const std::string_view paragraph : Greeting) {
    for (const std::string_view row : WrapText(paragraph, columns)) out << row << "\n";
  }
  out << "\n" << std::flush;
}

std::string QuotedUtf8(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(Windows1252ToUtf8(text)).push_back('"');
  return quoted;
}

}  // namespace

// Cell 0 of a row is its trigger, so a reply from cell 2 of row 3, whose trigger is "hello",
// gives: trigger "hello": reply cell 2 of row 3. The table and dictionary must be those that gave
// the answer, since its row and line numbers are looked up in them.
std::string ExplainAnswer(const TurnAnswer& answer, const ResponseTable& table,
                          const DictionaryList& dictionary) {
  const std::string cell =
      "cell " + std::to_string(answer.reply.cell) + " of row " + std::to_string(answer.reply.row);
  switch (answer.kind) {
    case AnswerKind::Trigger:
      return "trigger " + QuotedUtf8(table.Cell(answer.reply.row, 0)) + ": reply " + cell;
    case AnswerKind::Entry:
      return "dictionary: " + QuotedUtf8(answer.text) + " found at line " +
             std::to_string(answer.line) + " " + QuotedUtf8(dictionary.Line(answer.line));
    case AnswerKind::RandomEntry:
      return "fact command: the entry at line " + std::to_string(answer.line);
    case AnswerKind::DefaultReply:
      return "default reply: " + cell;
    default:
      return "no answer";
  }
}

void RunChatCommand(const ChatOptions& options, ChatInput& input, std::ostream& out,
                    std::ostream& errors, const ChatTerminal& terminal) {
  ResponseTable table;
  DictionaryList dictionary;
  ProgramRandom random;
  try {
    // The dictionary is loaded on the other cores while the response table loads.
    const auto readAhead = DictionaryReadAhead::StartInCurrentDirectory();
    RunStartupSequence(table, dictionary, random, readAhead.get());
  } catch (const std::exception& error) {
    errors << ErrorDialogText(error.what()) << "\n";
  }
  // Must come after the start-up sequence, which seeds from the time of day and would replace a
  // seed set earlier.
  if (options.seed) random.Seed(*options.seed);

  if (terminal.greet && terminal.columns) Greet(out, terminal.columns());
  TerminalChatWindow window(out, options.pauseStepNs.value_or(PauseStepNs),
                            options.instant ? nullptr : terminal.sleep, terminal.columns);
  Conversation conversation(table, dictionary, random, window);
  // The test is on the optional, not on the string, so an empty line is a turn too. Only the exact
  // text "/quit" leaves: with a space after it, it is answered like any other line.
  while (const std::optional<std::string> line = input.ReadLine()) {
    if (*line == QuitCommand) break;
    window.SetInputText(Utf8ToWindows1252(*line));
    char key = EnterKey;
    conversation.Memo2KeyPress(key);
    if (options.explain) {
      out << "  [" << ExplainAnswer(conversation.LastAnswer(), table, dictionary) << "]\n";
    }
  }
}

}  // namespace olvin
