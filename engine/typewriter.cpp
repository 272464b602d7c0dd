#include "engine/typewriter.h"

#include <cstddef>
#include <string>
#include <utility>

namespace olvin {

namespace {

// The output pane as the typewriter drives it. Changes to the text show only at a repaint, which
// records a frame with the pauses made since the previous one.
class Pane {
 public:
  void Append(char c) { text_.push_back(c); }
  void RemoveLast() { text_.pop_back(); }
  void Pause(std::uint64_t steps) { pending_ += steps; }
  void Repaint() {
    frames_.push_back({text_, pending_});
    pending_ = 0;
  }
  std::vector<TypewriterFrame> TakeFrames() { return std::move(frames_); }

 private:
  std::string text_;
  std::uint64_t pending_ = 0;
  std::vector<TypewriterFrame> frames_;
};

// The wrong character is always the reply's second; a typo is never drawn for a one-character
// reply, since the typo position stays below the length.
void Typo(Pane& pane, std::string_view reply) {
  pane.Pause(TypoPauseSteps);
  pane.Append(reply[1]);
  pane.Repaint();
  pane.Pause(TypoPauseSteps);
  pane.RemoveLast();
}

std::size_t DrawTypoPosition(std::string_view reply, RandomSource& random) {
  return random.Below(static_cast<std::uint32_t>(reply.size()));
}

}  // namespace

std::vector<TypewriterFrame> TypeTriggerReply(std::string_view reply, RandomSource& random) {
  if (reply.empty()) return {};
  const std::size_t typo = DrawTypoPosition(reply, random);
  Pane pane;
  for (std::size_t position = 1; position <= reply.size(); ++position) {
    if (position == typo) Typo(pane, reply);
    pane.Append(reply[position - 1]);
    pane.Pause(CharPauseSteps);
    pane.Repaint();
  }
  return pane.TakeFrames();
}

std::vector<TypewriterFrame> TypeDefaultReply(std::string_view reply, RandomSource& random) {
  if (reply.empty()) return {};
  const std::size_t typo = DrawTypoPosition(reply, random);
  Pane pane;
  for (std::size_t position = 1; position <= reply.size(); ++position) {
    pane.Append(reply[position - 1]);
    const std::uint64_t pause = random.Below(MaxRandomPauseSteps) + std::uint64_t{1};
    if (position == typo) Typo(pane, reply);
    pane.Pause(pause);
    pane.Repaint();
  }
  return pane.TakeFrames();
}

void ShowTyped(ChatWindow& window, const std::vector<TypewriterFrame>& frames) {
  if (!frames.empty()) window.TypeOutput(frames);
}

}  // namespace olvin
