/*
 * Each tick replaces the box's text with the drawn reply, which stays there unsent when the focus
 * is elsewhere.
 */
#include "engine/idle_prompt.h"

#include <cstdint>

namespace olvin {

void PromptWhenIdle(const ResponseTable& table, RandomSource& random, ChatWindow& window) {
  const auto rows = static_cast<std::uint32_t>(table.RowsInUse());
  const auto row = static_cast<int>(random.Below(rows));
  window.SetInputText(table.Cell(row, 1));
  if (window.InputHasFocusInActiveWindow()) window.PressEnter();
}

}  // namespace olvin
