// What every filled ResponseTable must hold, whatever lines it was filled from.
#pragma once

#include <cstdlib>

#include "knowledge/response_table.h"

namespace olvin {

inline void RequireFuzz(bool condition) {
  if (!condition) std::abort();
}

// The rows in use stay inside the table, and no row has more replies than its cells 1 to 25.
inline void RequireTableBounds(const ResponseTable& table) {
  const int rows = table.RowsInUse();
  RequireFuzz(rows >= 1 && rows <= ResponseTable::Rows);
  for (int row = 0; row < rows; ++row) {
    const int replies = table.ReplyCount(row);
    RequireFuzz(replies >= 0 && replies <= ResponseTable::Cells - 1);
  }
}

}  // namespace olvin
