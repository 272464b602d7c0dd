/*
 * Shows a reply's frames on a single-shot timer: Play starts the first pause, each timeout shows a
 * frame and starts the next pause, and the end calls finished_.
 */
#include "app/typewriter_player.h"

#include <cmath>
#include <utility>

#include "build_settings.h"

namespace olvin {

TypewriterPlayer::TypewriterPlayer(ShowFrame show, std::function<void()> finished)
    : show_(std::move(show)), finished_(std::move(finished)), pauseStepNs_(PauseStepNs) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TypewriterPlayer::ShowNext);
}

std::chrono::milliseconds TypewriterPlayer::PauseFor(std::uint64_t steps, double pauseStepNs) {
  const double nanoseconds = static_cast<double>(steps) * pauseStepNs;
  // Three steps of 500000 ns make 1.5 ms, which rounds to 2.
  return std::chrono::milliseconds(std::llround(nanoseconds / 1e6));
}

void TypewriterPlayer::Play(TypedReply typed) {
  typed_ = std::move(typed);
  next_ = 0;
  WaitForNext();
}

void TypewriterPlayer::WaitForNext() {
  // Reads a frame unchecked, so Play needs at least one.
  timer_.start(PauseFor(typed_.frames[next_].pauseSteps, pauseStepNs_));
}

void TypewriterPlayer::ShowNext() {
  show_(typed_.FrameText(next_));
  ++next_;
  if (Playing()) {
    WaitForNext();
  } else {
    // Comes last, since the callback may start another reply.
    finished_();
  }
}

}  // namespace olvin
