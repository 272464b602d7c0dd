#include "terminal/terminal_chat_window.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>

#include "terminal/windows1252.h"

namespace olvin {

namespace {

// Erases from the cursor to the end of the screen: the reply is the last thing on it.
constexpr std::string_view ClearToEndOfScreen = "\x1b[J";
// A carriage return before each line feed: the cursor must reach the row's start even where the
// terminal is not set to add one.
constexpr std::string_view RowBreak = "\r\n";

// What shows of one reply on the terminal, kept in step with a layout of the whole reply. Taking
// characters back moves the cursor to the first one by carriage return and cursor motions, never
// by backspace, which misbehaves after a character written in the last column.
class ReplyOnScreen {
 public:
  ReplyOnScreen(std::ostream& out, std::vector<TerminalCell> cells)
      : out_(out), cells_(std::move(cells)) {}

  void Show(const std::string& text) {
    const auto differs = std::mismatch(shown_.begin(), shown_.end(), text.begin(), text.end());
    TakeBackTo(static_cast<std::size_t>(differs.first - shown_.begin()));
    for (std::size_t i = shown_.size(); i < text.size(); ++i) Write(i, text[i]);
    shown_ = text;
    out_ << std::flush;
  }

  void End() { out_ << RowBreak << std::flush; }

 private:
  void TakeBackTo(std::size_t kept) {
    if (kept == shown_.size()) return;
    const TerminalCell to = cells_[kept];
    if (row_ > to.row) out_ << "\x1b[" << row_ - to.row << 'A';
    out_ << '\r';
    if (to.column > 0) out_ << "\x1b[" << to.column << 'C';
    out_ << ClearToEndOfScreen;
    row_ = to.row;
    shown_.resize(kept);
  }

  void Write(std::size_t i, char c) {
    const TerminalCell at = cells_[i];
    for (; row_ < at.row; ++row_) out_ << RowBreak;
    out_ << Windows1252ToUtf8(std::string_view(&c, 1));
  }

  std::ostream& out_;
  std::vector<TerminalCell> cells_;
  std::string shown_;
  std::size_t row_ = 0;  // the row of the cursor, counted from the reply's first
};

}  // namespace

TerminalChatWindow::TerminalChatWindow(std::ostream& out, double pauseStepNs, Sleep sleep,
                                       Columns columns)
    : out_(out),
      pauseStepNs_(pauseStepNs),
      sleep_(std::move(sleep)),
      columns_(std::move(columns)) {}

void TerminalChatWindow::AppendOutputLine(const std::string& line) {
  // An entry's lines are wrapped at spaces like a typed reply, so no word is cut at the edge.
  if (!sleep_ || !columns_ || line.empty()) {
    out_ << Windows1252ToUtf8(line) << "\n" << std::flush;
    return;
  }
  for (const std::string_view row : WrapText(line, columns_())) {
    out_ << Windows1252ToUtf8(row) << "\n";
  }
  out_ << std::flush;
}

void TerminalChatWindow::TypeOutput(const TypedReply& typed) {
  if (typed.frames.empty()) return;
  if (!sleep_ || !columns_) {
    out_ << Windows1252ToUtf8(typed.FrameText(typed.frames.size() - 1)) << "\n" << std::flush;
    return;
  }
  ReplyOnScreen screen(out_, LayOutReply(typed.text, columns_()));
  for (std::size_t i = 0; i < typed.frames.size(); ++i) {
    sleep_(std::chrono::nanoseconds(
        std::llround(static_cast<double>(typed.frames[i].pauseSteps) * pauseStepNs_)));
    screen.Show(typed.FrameText(i));
  }
  screen.End();
}

}  // namespace olvin
