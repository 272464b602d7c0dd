// Plays a typed reply's frames from a timer, so the window repaints, moves and resizes while the
// reply is typed.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/chat_window.h"

namespace olvin {

class TypewriterPlayer : public QObject {
  Q_OBJECT

 public:
  using ShowFrame = std::function<void(const std::string& text)>;

  // show puts a frame's text on screen; finished runs once the last frame is shown.
  TypewriterPlayer(ShowFrame show, std::function<void()> finished);

  // One pause step in nanoseconds; the build's setting unless changed.
  void SetPauseStepNs(double nanoseconds) { pauseStepNs_ = nanoseconds; }
  static std::chrono::milliseconds PauseFor(std::uint64_t steps, double pauseStepNs);

  // Shows each frame's text after its pause; typed has frames. No other frames come while these
  // play: the turn gate holds every other turn back until they have played.
  void Play(TypedReply typed);
  bool Playing() const { return next_ < typed_.frames.size(); }

 private:
  void WaitForNext();
  void ShowNext();

  ShowFrame show_;
  std::function<void()> finished_;
  double pauseStepNs_;
  QTimer timer_;
  TypedReply typed_;
  std::size_t next_ = 0;
};

}  // namespace olvin
