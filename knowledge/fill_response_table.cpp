#include "knowledge/response_table.h"

namespace olvin {

// Each group fills a row from cell 0; the empty line that ends it is stored in the cell after it
// and moves on to the next row. The end of the sequence is tested only after an empty line, so a
// sequence that ends inside a group behaves as if an empty line followed. Cells and rows outside
// the table are dropped by Store.
void FillResponseTable(ResponseTable& table, LineSequence& lines) {
  int row = 0;
  int cell = 0;
  for (;;) {
    const std::string_view line = lines.Next();
    const bool empty = line.empty();
    table.Store(row, cell, line);
    ++cell;
    if (empty) {
      ++row;
      cell = 0;
      if (lines.AtEnd()) return;
    }
  }
}

}  // namespace olvin
