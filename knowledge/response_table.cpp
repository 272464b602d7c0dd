#include "knowledge/response_table.h"

#include <algorithm>
#include <string>

#include "platform/text.h"

namespace olvin {

namespace {

// Blocks large enough that the allocations of a whole table are few; a longer cell has a block
// of its own.
constexpr std::size_t BlockBytes = 256 << 10;

bool InTable(int row, int cell) {
  return row >= 0 && row < ResponseTable::Rows && cell >= 0 && cell < ResponseTable::Cells;
}

}  // namespace

// Rows are added as they are stored, so a table costs nothing until it is filled.
ResponseTable::ResponseTable() = default;

ResponseTable::~ResponseTable() = default;

const ResponseTable::Row* ResponseTable::RowAt(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  return &rows_[row];
}

std::string_view ResponseTable::Cell(int row, int cell) const {
  const Row* stored = RowAt(row);
  if (!InTable(row, cell) || stored == nullptr) return {};
  if (static_cast<std::size_t>(cell) >= stored->cells.size()) return {};
  return stored->cells[cell];
}

std::string_view ResponseTable::LoweredTrigger(int row) const {
  const Row* stored = RowAt(row);
  return stored == nullptr ? std::string_view() : stored->loweredTrigger;
}

int ResponseTable::RowsInUse() const {
  return rowsInUse_;
}

int ResponseTable::FirstRowWhoseTriggerBegins(std::string_view text) const {
  const int row = triggers_.FirstRowBeginning(text);
  return row < rowsInUse_ ? row : -1;
}

int ResponseTable::ReplyCount(int row) const {
  int cell = 1;
  while (cell < Cells && !Cell(row, cell).empty()) ++cell;
  return cell - 1;
}

std::string_view ResponseTable::Keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > freeBytes_) {
    const std::size_t size = std::max(text.size(), BlockBytes);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = blocks_.back().get();
    freeBytes_ = size;
  }
  char* const kept = free_;
  text.copy(kept, text.size());
  free_ += text.size();
  freeBytes_ -= text.size();
  return {kept, text.size()};
}

void ResponseTable::Store(int row, int cell, std::string_view text) {
  if (!InTable(row, cell)) return;
  if (static_cast<std::size_t>(row) >= rows_.size()) {
    if (text.empty()) return;  // a row not yet added already reads as empty
    rows_.resize(static_cast<std::size_t>(row) + 1);
  }
  Row& stored = rows_[row];
  if (static_cast<std::size_t>(cell) >= stored.cells.size()) {
    if (text.empty()) return;  // a cell not yet added already reads as empty
    stored.cells.resize(static_cast<std::size_t>(cell) + 1);
  }
  if (cell == 0) {
    StoreTrigger(stored, row, text);
  } else {
    stored.cells[cell] = Keep(text);
  }
}

void ResponseTable::StoreTrigger(Row& stored, int row, std::string_view text) {
  const bool replaces = !stored.cells[0].empty() && stored.cells[0] != text;
  stored.cells[0] = Keep(text);
  // Most triggers are lowercase already and share their bytes.
  const std::string lowered = LowerAscii(text);
  stored.loweredTrigger = lowered == text ? stored.cells[0] : Keep(lowered);
  // The index keeps the lowest row of each trigger and cannot take one back: a trigger replaced
  // (which the row-building rule never does) indexes the table again.
  if (replaces) {
    IndexTriggersAgain();
  } else {
    triggers_.Add(stored.loweredTrigger, row);
  }
  if (stored.cells[0].empty()) {
    if (row >= 1 && row < rowsInUse_) rowsInUse_ = row;
  } else if (row == rowsInUse_) {
    while (rowsInUse_ < Rows && !Cell(rowsInUse_, 0).empty()) ++rowsInUse_;
  }
}

void ResponseTable::IndexTriggersAgain() {
  triggers_.Clear();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    triggers_.Add(rows_[row].loweredTrigger, static_cast<int>(row));
  }
}

}  // namespace olvin
