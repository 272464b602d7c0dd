// One whole turn: an arbitrary line typed into the input box, answered from a small table and a
// small dictionary. Whatever the line, the pane is emptied first; a typed reply ends as exactly the
// reply, and no frame shows more than the reply and one wrong character; a printed entry is the
// dictionary's lines from the one found up to its "~~~"; a trigger answers exactly when a search
// written here finds a row, and it is that row; and the input box is empty afterwards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chat_window.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

class LinesOf final : public olvin::LineSequence {
 public:
  explicit LinesOf(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string_view Next() override { return AtEnd() ? std::string_view() : lines_[next_++]; }
  bool AtEnd() const override { return next_ == lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

struct Fixture {
  olvin::ResponseTable table;
  olvin::DictionaryList dictionary;

  // Greetings in row 0 (its first cells are the default replies, one of them empty), a
  // capitalised trigger, a trigger without replies, a one-character reply, a row with all 25
  // replies, and two later triggers that the first one begins or that begins it, which only a
  // search for the first row lets by; entries with definition lines, one with none, a stray
  // "~~~", an accented headword and a last entry without its end.
  Fixture() {
    std::vector<std::string> lines = {
        "hello", "Hi there!", "Hello to you.", "Good day.", "",   "hi", "Hi!",
        "",      "What is",   "Asked!",        "",          "ok", "",   "x",
        "y",     "",          "count"};
    for (int reply = 1; reply <= 25; ++reply) lines.push_back("reply " + std::to_string(reply));
    lines.insert(lines.end(), {"", "hello there", "Never chosen.", "", "hel", "Never chosen."});
    LinesOf sequence(lines);
    olvin::FillResponseTable(table, sequence);
    dictionary.LoadFromText(
        "Cat\r\nA small animal.\r\n~~~\r\nDog\r\nA loyal animal.\r\nIt barks.\r\n~~~\r\n"
        "Apple\r\n~~~\r\n~~~\r\n\xc9t\xe9\r\nSummer.\r\n~~~\r\nEnd\r\nwithout its end line");
  }
};

const Fixture& Data() {
  static const Fixture fixture;
  return fixture;
}

class CheckingWindow final : public olvin::ChatWindow {
 public:
  std::string input;
  std::vector<std::string> output;
  std::vector<olvin::TypedReply> typed;
  bool cleared = false;

  std::string InputText() const override { return input; }
  void SetInputText(const std::string& text) override { input = text; }
  void ClearInput() override { input.clear(); }
  void ClearOutput() override {
    output.clear();
    cleared = true;
  }
  void AppendOutputLine(const std::string& line) override {
    Require(cleared);
    output.push_back(line);
  }
  void TypeOutput(const olvin::TypedReply& reply) override {
    Require(cleared && !reply.frames.empty());
    typed.push_back(reply);
    output = {reply.FrameText(reply.frames.size() - 1)};
  }
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return true; }
  void PressEnter() override {}
};

void RequireTyped(const CheckingWindow& window, std::string_view reply) {
  if (reply.empty()) {
    Require(window.typed.empty() && window.output.empty());
    return;
  }
  Require(window.typed.size() == 1);
  const olvin::TypedReply& typed = window.typed.front();
  Require(typed.text == reply && typed.FrameText(typed.frames.size() - 1) == reply);
  Require(std::ranges::all_of(typed.frames, [&](const olvin::TypewriterFrame& f) {
    return f.shown <= reply.size() && (!f.wrongShows || reply.size() > 1);
  }));
}

void RequirePrinted(const CheckingWindow& window, std::size_t first) {
  const olvin::DictionaryList& list = Data().dictionary;
  std::vector<std::string> expected;
  std::size_t line = first;
  do {
    expected.emplace_back(list.Line(line));
    ++line;
  } while (line < list.LineCount() && list.Line(line) != "~~~");
  Require(window.typed.empty() && window.output == expected);
}

// The row that must answer, found here without the engine: the first row in use whose trigger,
// with A to Z lowercased, begins the line without its leading and trailing bytes 0 to 32.
int ExpectedTriggerRow(std::string_view line) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  const olvin::ResponseTable& table = Data().table;
  for (int row = 0; row < olvin::ResponseTable::Rows; ++row) {
    std::string trigger(table.Cell(row, 0));
    if (row > 0 && trigger.empty()) break;
    for (char& c : trigger) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!trigger.empty() && line.starts_with(trigger)) return row;
  }
  return -1;
}

std::uint32_t SeedOf(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  CheckingWindow window;
  window.output = {"what the pane held before"};
  window.input = line;
  olvin::ProgramRandom random(SeedOf(line));
  olvin::Conversation conversation(Data().table, Data().dictionary, random, window);
  char key = olvin::EnterKey;
  conversation.Memo2KeyPress(key);

  Require(key == 0 && window.input.empty() && window.cleared);
  const olvin::TurnAnswer& answer = conversation.LastAnswer();
  const int triggerRow = ExpectedTriggerRow(line);
  Require((answer.kind == olvin::AnswerKind::Trigger) == (triggerRow >= 0));
  Require(triggerRow < 0 || answer.reply.row == triggerRow);
  switch (answer.kind) {
    case olvin::AnswerKind::Trigger:
    case olvin::AnswerKind::DefaultReply:
      RequireTyped(window, Data().table.Cell(answer.reply.row, answer.reply.cell));
      break;
    case olvin::AnswerKind::Entry:
    case olvin::AnswerKind::RandomEntry:
      RequirePrinted(window, answer.line);
      break;
    case olvin::AnswerKind::Nothing:
      Require(false);
  }
  return 0;
}
