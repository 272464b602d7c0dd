/*
 * Runs a chat in the terminal on the engine's own conversation: it loads the response table and
 * dictionary from the current directory, then feeds each input line to the conversation as typed
 * text followed by Enter. Text crosses from UTF-8 to Windows-1252 on the way in, and back again
 * where an explanation quotes it. With explain set, the answer of each turn is put into words
 * after the reply.
 */
#include "tools/chat_command.h"

#include <istream>
#include <ostream>

#include "build_settings.h"
#include "engine/conversation.h"
#include "knowledge/error_dialog_text.h"
#include "knowledge/startup.h"
#include "tools/windows1252.h"

namespace olvin {

namespace {

constexpr std::string_view QuitCommand = "/quit";

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(Windows1252ToUtf8(text)).push_back('"');
  return quoted;
}

}  // namespace

std::string ExplainAnswer(const TurnAnswer& answer, const ResponseTable& table,
                          const DictionaryList& dictionary) {
  const std::string cell =
      "cell " + std::to_string(answer.reply.cell) + " of row " + std::to_string(answer.reply.row);
  switch (answer.kind) {
    case AnswerKind::Trigger:
      return "trigger " + Quoted(table.Cell(answer.reply.row, 0)) + ": reply " + cell;
    // The line is the index that Line() takes, counted from 0.
    case AnswerKind::Entry:
      return "dictionary: " + Quoted(answer.text) + " found at line " +
             std::to_string(answer.line) + " " + Quoted(dictionary.Line(answer.line));
    case AnswerKind::RandomEntry:
      return "fact command: the entry at line " + std::to_string(answer.line);
    case AnswerKind::DefaultReply:
      return "default reply: " + cell;
    default:
      return "no answer";
  }
}

void RunChatCommand(const ChatOptions& options, std::istream& in, std::ostream& out,
                    std::ostream& errors, TerminalChatWindow::Sleep sleep) {
  ResponseTable table;
  DictionaryList dictionary;
  ProgramRandom random;
  try {
    // The dictionary is read on another core while the response table loads.
    const auto readAhead = DictionaryReadAhead::StartInCurrentDirectory();
    RunStartupSequence(table, dictionary, random, readAhead.get());
    // A terminal has no window to open meanwhile: the rest of the load is waited for here.
    dictionary.Complete();
  } catch (const std::exception& error) {
    // A failed load is reported and the chat still starts, with whatever had been loaded.
    errors << ErrorDialogText(error.what()) << "\n";
  }
  // Seeding waits until startup is over, since startup is handed the same generator and could
  // otherwise move a seeded run off its sequence.
  if (options.seed) random.Seed(*options.seed);

  TerminalChatWindow window(out, PauseStepNs, options.instant ? nullptr : std::move(sleep));
  Conversation conversation(table, dictionary, random, window);
  for (std::string line; std::getline(in, line);) {
    // getline drops only the newline; with CRLF input the \r left over would keep /quit from
    // matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == QuitCommand) break;
    window.SetInputText(Utf8ToWindows1252(line));
    char key = EnterKey;
    conversation.Memo2KeyPress(key);
    if (options.explain) {
      out << "  [" << ExplainAnswer(conversation.LastAnswer(), table, dictionary) << "]\n";
    }
  }
}

}  // namespace olvin
