#include "engine/typewriter.h"

#include <cstddef>
#include <utility>

namespace olvin {

namespace {

// The output pane as the typewriter drives it: how much of the reply shows and whether the wrong
// character follows. Changes show only at a repaint, which records a frame with the pauses made
// since the previous one.
class Pane {
 public:
  // One repaint a character, and one more for the wrong character.
  explicit Pane(std::string_view reply) {
    typed_.text = reply;
    typed_.frames.reserve(reply.size() + 1);
  }
  void AppendRight() { ++shown_; }
  void AppendWrong() { wrongShows_ = true; }
  void RemoveWrong() { wrongShows_ = false; }
  void Pause(std::uint64_t steps) { pending_ += steps; }
  void Repaint() {
    typed_.frames.push_back({shown_, wrongShows_, pending_});
    pending_ = 0;
  }
  TypedReply Take() { return std::move(typed_); }

 private:
  TypedReply typed_;
  std::uint32_t shown_ = 0;
  bool wrongShows_ = false;
  std::uint64_t pending_ = 0;
};

// The wrong character is always the reply's second; a typo is never drawn for a one-character
// reply, since the typo position stays below the length.
void Typo(Pane& pane) {
  pane.Pause(TypoPauseSteps);
  pane.AppendWrong();
  pane.Repaint();
  pane.Pause(TypoPauseSteps);
  pane.RemoveWrong();
}

std::size_t DrawTypoPosition(std::string_view reply, RandomSource& random) {
  return random.Below(static_cast<std::uint32_t>(reply.size()));
}

}  // namespace

TypedReply TypeTriggerReply(std::string_view reply, RandomSource& random) {
  if (reply.empty()) return {};
  const std::size_t typo = DrawTypoPosition(reply, random);
  Pane pane(reply);
  for (std::size_t position = 1; position <= reply.size(); ++position) {
    if (position == typo) Typo(pane);
    pane.AppendRight();
    pane.Pause(CharPauseSteps);
    pane.Repaint();
  }
  return pane.Take();
}

TypedReply TypeDefaultReply(std::string_view reply, RandomSource& random) {
  if (reply.empty()) return {};
  const std::size_t typo = DrawTypoPosition(reply, random);
  Pane pane(reply);
  for (std::size_t position = 1; position <= reply.size(); ++position) {
    pane.AppendRight();
    const std::uint64_t pause = random.Below(MaxRandomPauseSteps) + std::uint64_t{1};
    if (position == typo) Typo(pane);
    pane.Pause(pause);
    pane.Repaint();
  }
  return pane.Take();
}

void ShowTyped(ChatWindow& window, const TypedReply& typed) {
  if (!typed.frames.empty()) window.TypeOutput(typed);
}

}  // namespace olvin
