#include "engine/idle_prompt.h"

#include <cstdint>

namespace olvin {

void IdlePrompt::Tick(const ResponseTable& table, RandomSource& random, ChatWindow& window) {
  if (HoldsUsersLine(window)) return;
  const auto rows = static_cast<std::uint32_t>(table.RowsInUse());
  const auto row = static_cast<int>(random.Below(rows));
  placed_ = table.Cell(row, 1);
  window.SetInputText(*placed_);
  if (window.InputHasFocusInActiveWindow()) window.PressEnter();
}

bool IdlePrompt::HoldsUsersLine(const ChatWindow& window) const {
  // Compared as well as forgotten at each key press: a paste or a drop reaches the box without one.
  const std::string text = window.InputText();
  return !text.empty() && text != placed_;
}

}  // namespace olvin
