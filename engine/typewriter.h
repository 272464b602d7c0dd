// The typewriter: a reply is shown one character at a time, with pauses and now and then a wrong
// character (always the reply's second one) that shows for a moment and is taken back. Both forms
// return the reply with the frames the window plays: what shows at each repaint and the pause
// before it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/chat_window.h"
#include "platform/random.h"

namespace olvin {

// Pauses are counted in steps; the window turns steps into time.
inline constexpr std::uint64_t CharPauseSteps = 200'000'001;
inline constexpr std::uint64_t TypoPauseSteps = 700'000'001;
inline constexpr std::uint32_t MaxRandomPauseSteps = 200'000'000;

// A matched trigger's reply: the wrong character comes before the right one, and every character
// is followed by CharPauseSteps. Draws the typo position once (below the length). An empty reply
// gives no frames and draws nothing.
TypedReply TypeTriggerReply(std::string_view reply, RandomSource& random);

// A default reply: the wrong character comes after the right one, and each character's pause is
// 1 + a draw below MaxRandomPauseSteps. Draws the typo position once, then one pause per
// character. An empty reply gives no frames and draws nothing.
TypedReply TypeDefaultReply(std::string_view reply, RandomSource& random);

// Hands a typed reply to the window; an empty reply has no frames and leaves the pane as it is.
void ShowTyped(ChatWindow& window, const TypedReply& typed);

}  // namespace olvin
