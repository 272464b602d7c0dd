// The window operations that a conversation turn and the idle prompt rely on. The Qt program
// implements them on its widgets; tests and the terminal chat implement them on plain strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace olvin {

// One repaint of a typed reply, as what changed: how many of the reply's first characters show,
// whether the wrong character (always the reply's second) shows after them, and the pause (in
// pause steps) that comes before that repaint. A frame holds no text, so a reply's frames grow
// with its length, not with its square.
struct TypewriterFrame {
  std::uint32_t shown = 0;
  bool wrongShows = false;
  std::uint64_t pauseSteps = 0;

  bool operator==(const TypewriterFrame&) const = default;
};

// A reply and the frames that type it.
struct TypedReply {
  std::string text;
  std::vector<TypewriterFrame> frames;

  // What the output pane shows at frame i.
  std::string FrameText(std::size_t i) const {
    std::string shown = text.substr(0, frames[i].shown);
    if (frames[i].wrongShows) shown.push_back(text[1]);
    return shown;
  }
  bool operator==(const TypedReply&) const = default;
};

class ChatWindow {
 public:
  virtual ~ChatWindow() = default;

  // Memo2, the input box. Text is single-byte (Windows-1252 at the window's edge).
  virtual std::string InputText() const = 0;
  virtual void SetInputText(const std::string& text) = 0;
  virtual void ClearInput() = 0;

  // Memo1, the output pane.
  virtual void ClearOutput() = 0;
  // The line becomes the pane's new last line, shown at once and scrolled into view.
  virtual void AppendOutputLine(const std::string& line) = 0;
  // Plays a typed reply into the (empty) pane: each frame's text is shown after its pause. When
  // the frames have played, the pane's text is the last frame's text. A window that plays them
  // without blocking holds back every other key press and idle tick until they have played.
  // An empty reply has no frames and is never passed here.
  virtual void TypeOutput(const TypedReply& typed) = 0;

  // Timer1, the idle timer: on starts a full wait, off cancels it.
  virtual void SetIdleTimer(bool on) = 0;

  // The idle prompt presses Enter only while the main window is active and the input box has the
  // keyboard focus; the press then arrives as an ordinary key press in the input box.
  virtual bool InputHasFocusInActiveWindow() const = 0;
  virtual void PressEnter() = 0;
};

}  // namespace olvin
