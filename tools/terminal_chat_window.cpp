/*
 * Prints chat output as UTF-8 and either redraws a typed reply in place or prints its final frame
 * at once.
 */
#include "tools/terminal_chat_window.h"

#include <cmath>
#include <ostream>

#include "tools/windows1252.h"

namespace olvin {

namespace {

constexpr std::string_view ClearToEndOfLine = "\x1b[K";

}  // namespace

TerminalChatWindow::TerminalChatWindow(std::ostream& out, double pauseStepNs, Sleep sleep)
    : out_(out), pauseStepNs_(pauseStepNs), sleep_(std::move(sleep)) {}

void TerminalChatWindow::AppendOutputLine(const std::string& line) {
  out_ << Windows1252ToUtf8(line) << "\n" << std::flush;
}

void TerminalChatWindow::TypeOutput(const TypedReply& typed) {
  // Also keeps the last-frame index below from wrapping round.
  if (typed.frames.empty()) return;
  if (!sleep_) {
    out_ << Windows1252ToUtf8(typed.FrameText(typed.frames.size() - 1)) << "\n" << std::flush;
    return;
  }
  for (std::size_t i = 0; i < typed.frames.size(); ++i) {
    // Rounded after multiplying: 3 steps of 1.4 ns wait 4 ns, not 3.
    sleep_(std::chrono::nanoseconds(
        std::llround(static_cast<double>(typed.frames[i].pauseSteps) * pauseStepNs_)));
    // Clearing removes what a longer previous frame would leave behind.
    out_ << "\r" << Windows1252ToUtf8(typed.FrameText(i)) << ClearToEndOfLine << std::flush;
  }
  out_ << "\n" << std::flush;
}

}  // namespace olvin
