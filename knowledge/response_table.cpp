#include "knowledge/response_table.h"

#include <utility>

namespace olvin {

namespace {

const std::string EmptyCell;

bool InTable(int row, int cell) {
  return row >= 0 && row < ResponseTable::Rows && cell >= 0 && cell < ResponseTable::Cells;
}

}  // namespace

ResponseTable::ResponseTable() : rows_(Rows) {}

ResponseTable::~ResponseTable() = default;

const std::string& ResponseTable::Cell(int row, int cell) const {
  if (!InTable(row, cell) || !rows_[row]) return EmptyCell;
  return (*rows_[row])[cell];
}

int ResponseTable::RowsInUse() const {
  int row = 1;
  while (row < Rows && !Cell(row, 0).empty()) ++row;
  return row;
}

int ResponseTable::ReplyCount(int row) const {
  int cell = 1;
  while (cell < Cells && !Cell(row, cell).empty()) ++cell;
  return cell - 1;
}

void ResponseTable::Store(int row, int cell, std::string text) {
  if (!InTable(row, cell)) return;
  if (!rows_[row]) {
    if (text.empty()) return;  // an unallocated row already reads as empty
    rows_[row] = std::make_unique<Row>();
  }
  (*rows_[row])[cell] = std::move(text);
}

void ResponseTable::Clear() {
  for (auto& row : rows_) row.reset();
}

}  // namespace olvin
