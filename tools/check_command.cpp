#include "tools/check_command.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "engine/conversation.h"
#include "engine/trigger_reply.h"
#include "knowledge/text.h"
#include "tools/exit_codes.h"
#include "tools/input_file.h"
#include "tools/response_lint.h"
#include "tools/response_source.h"

namespace olvin {

namespace {

constexpr std::string_view EntryEnd = "~~~";
constexpr std::size_t HiddenExamples = 3;

// A window that only holds the input box: the idle-prompt figure needs the engine's answer, not
// its output.
class QuietWindow final : public ChatWindow {
 public:
  std::string InputText() const override { return input_; }
  void SetInputText(const std::string& text) override { input_ = text; }
  void ClearInput() override { input_.clear(); }
  void ClearOutput() override {}
  void AppendOutputLine(const std::string&) override {}
  void TypeOutput(const TypedReply&) override {}
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return false; }
  void PressEnter() override {}

 private:
  std::string input_;
};

// Answers by kind (indexed by AnswerKind) when each row's first reply is typed as the idle prompt
// types it.
std::array<std::size_t, 5> IdlePromptAnswers(const ResponseTable& table,
                                             const DictionaryList& dictionary) {
  QuietWindow window;
  ProgramRandom random;
  Conversation conversation(table, dictionary, random, window);
  std::array<std::size_t, 5> answers{};
  for (int row = 0; row < table.RowsInUse(); ++row) {
    window.SetInputText(table.Cell(row, 1));
    char key = EnterKey;
    conversation.Memo2KeyPress(key);
    ++answers[static_cast<std::size_t>(conversation.LastAnswer().kind)];
  }
  return answers;
}

std::vector<std::string> LowercaseHeadwords(const DictionaryList& dictionary) {
  std::vector<std::string> headwords;
  bool atHeadword = true;
  for (std::size_t i = 0; i < dictionary.LineCount(); ++i) {
    const std::string_view line = dictionary.Line(i);
    if (atHeadword) headwords.push_back(LowerAscii(line));
    atHeadword = line == EntryEnd;
  }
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
    if (at.cell != 0 || lines[i].empty() || at.row >= table.RowsInUse()) continue;
    const std::string prefix = LowerAscii(lines[i]);
    const auto first = std::lower_bound(headwords.begin(), headwords.end(), prefix);
    const auto last = std::partition_point(
        first, headwords.end(), [&](const std::string& h) { return h.starts_with(prefix); });
    if (first == last) continue;
    report << "  " << path << ":" << i + 1 << ": \"" << lines[i] << "\" hides " << last - first;
    for (auto h = first; h != last && h - first < static_cast<std::ptrdiff_t>(HiddenExamples);
         ++h) {
      report << (h == first ? " (" : ", ") << "\"" << *h << "\"";
    }
    report << (last - first > static_cast<std::ptrdiff_t>(HiddenExamples) ? ", ...)\n" : ")\n");
  }
}

int ReplyTotal(const ResponseTable& table) {
  int replies = 0;
  for (int row = 0; row < table.RowsInUse(); ++row) replies += table.ReplyCount(row);
  return replies;
}

}  // namespace

int RunCheckCommand(FileSystem& files, const CheckOptions& options, std::ostream& report) {
  const std::vector<std::string> lines = ReadResponseLines(files, options.path);
  ResponseTable table;
  FillFromLines(table, lines);
  DictionaryList dictionary;
  dictionary.LoadFromText(options.dictionary ? ReadInputFile(*options.dictionary) : "");

  const std::vector<Finding> findings = LintResponses(lines, table);
  for (const Finding& finding : findings) {
    report << options.path << ":" << finding.line << ": " << finding.message << "\n";
  }
  const auto answers = IdlePromptAnswers(table, dictionary);
  const auto count = [&](AnswerKind kind) { return answers[static_cast<std::size_t>(kind)]; };
  report << options.path << ": " << findings.size()
         << (findings.size() == 1 ? " finding" : " findings") << "\n"
         << "lines: " << lines.size() << "\n"
         << "rows in use: " << table.RowsInUse() << "\n"
         << "replies: " << ReplyTotal(table) << "\n"
         << "first replies as idle prompts: " << table.RowsInUse() << "; answered by a trigger "
         << count(AnswerKind::Trigger) << ", by a dictionary entry "
         << count(AnswerKind::Entry) + count(AnswerKind::RandomEntry) << ", by a default reply "
         << count(AnswerKind::DefaultReply) << (options.dictionary ? "" : " (no dictionary given)")
         << "\n";
  if (options.dictionary) ReportHiddenHeadwords(lines, table, dictionary, options.path, report);
  return findings.empty() ? ExitSuccess : ExitFindings;
}

}  // namespace olvin
