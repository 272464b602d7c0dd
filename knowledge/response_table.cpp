#include "knowledge/response_table.h"

#include <utility>

#include "platform/text.h"

namespace olvin {

namespace {

const std::string EmptyCell;

bool InTable(int row, int cell) {
  return row >= 0 && row < ResponseTable::Rows && cell >= 0 && cell < ResponseTable::Cells;
}

}  // namespace

// Rows are added as they are stored, so a table costs nothing until it is filled.
ResponseTable::ResponseTable() = default;

ResponseTable::~ResponseTable() = default;

const ResponseTable::Row* ResponseTable::RowAt(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  return rows_[row].get();
}

const std::string& ResponseTable::Cell(int row, int cell) const {
  const Row* stored = RowAt(row);
  if (!InTable(row, cell) || stored == nullptr) return EmptyCell;
  return stored->cells[cell];
}

const std::string& ResponseTable::LoweredTrigger(int row) const {
  const Row* stored = RowAt(row);
  return stored == nullptr ? EmptyCell : stored->loweredTrigger;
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

void ResponseTable::Store(int row, int cell, std::string text) {
  if (!InTable(row, cell)) return;
  if (static_cast<std::size_t>(row) >= rows_.size()) {
    if (text.empty()) return;  // a row not yet added already reads as empty
    rows_.resize(static_cast<std::size_t>(row) + 1);
  }
  if (!rows_[row]) {
    if (text.empty()) return;  // an unallocated row already reads as empty
    rows_[row] = std::make_unique<Row>();
  }
  if (cell == 0) {
    StoreTrigger(*rows_[row], row, std::move(text));
  } else {
    rows_[row]->cells[cell] = std::move(text);
  }
}

void ResponseTable::StoreTrigger(Row& stored, int row, std::string text) {
  const bool replaces = !stored.cells[0].empty() && stored.cells[0] != text;
  stored.loweredTrigger = LowerAscii(text);
  stored.cells[0] = std::move(text);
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
    if (rows_[row]) triggers_.Add(rows_[row]->loweredTrigger, static_cast<int>(row));
  }
}

}  // namespace olvin
