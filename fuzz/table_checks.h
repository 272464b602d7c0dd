// What every filled ResponseTable must hold, whatever lines it was filled from.
#pragma once

#include <cstdlib>

#include "knowledge/response_table.h"

namespace olvin {

inline void RequireFuzz(bool condition) {
  if (!condition) std::abort();
}

// The rows in use and the reply counts that the engine relies on, checked against the cells
// themselves: the rows in use end before the first row at index 1 or more with an empty trigger,
// and a row's replies end before its first empty cell after the trigger.
inline void RequireTableBounds(const ResponseTable& table) {
  const int rows = table.RowsInUse();
  for (int row = 1; row < rows; ++row) RequireFuzz(!table.Cell(row, 0).empty());
  RequireFuzz(rows == ResponseTable::Rows || table.Cell(rows, 0).empty());
  for (int row = 0; row < rows; ++row) {
    const int replies = table.ReplyCount(row);
    for (int cell = 1; cell <= replies; ++cell) RequireFuzz(!table.Cell(row, cell).empty());
    RequireFuzz(replies == ResponseTable::Cells - 1 || table.Cell(row, replies + 1).empty());
  }
}

}  // namespace olvin
