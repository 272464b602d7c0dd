// ResponseTable: the trigger table, 20001 rows of 26 cells. Cell 0 of a row is its trigger, cells 1
// to 25 its replies. Filled once at start-up by the row-building rule, read-only afterwards.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/trigger_index.h"

namespace olvin {

// A sequence of lines for FillResponseTable: Next() gives the empty line once the sequence is at
// its end. A line's bytes stand until the next call.
class LineSequence {
 public:
  virtual ~LineSequence() = default;
  virtual std::string_view Next() = 0;
  virtual bool AtEnd() const = 0;
};

class ResponseTable {
 public:
  static constexpr int Rows = 20001;
  static constexpr int Cells = 26;

  ResponseTable();
  ~ResponseTable();
  ResponseTable(const ResponseTable&) = delete;
  ResponseTable& operator=(const ResponseTable&) = delete;

  // The cell's text; the empty text for every cell never filled. Constant time. The bytes are
  // the table's own and stay while it stands; a later Store to the cell gives it others.
  std::string_view Cell(int row, int cell) const;

  // Rows in use: row 0 and the rows after it up to the first row (index 1 or more) whose trigger
  // is empty. Constant time.
  int RowsInUse() const;
  // The row's trigger with A-Z lowercased. Constant time; the bytes stand as Cell's do.
  std::string_view LoweredTrigger(int row) const;
  // The lowest row in use whose lowered trigger begins text, byte for byte and with text as it
  // stands; -1 when none does. An empty trigger begins nothing. The triggers are indexed as they
  // are stored, so this costs what the first bytes of text cost, not what the table holds.
  int FirstRowWhoseTriggerBegins(std::string_view text) const;
  // Replies of a row: cells 1, 2, ... up to the first empty cell, at most 25.
  int ReplyCount(int row) const;

  // Stores a copy of text in cell (row, cell); writes outside the table are dropped.
  void Store(int row, int cell, std::string_view text);

 private:
  // A row holds its cells up to the last one stored, so a row of a trigger and four replies
  // costs six views, not 26 strings.
  struct Row {
    std::vector<std::string_view> cells;
    std::string_view loweredTrigger;
  };
  const Row* RowAt(int row) const;
  void StoreTrigger(Row& stored, int row, std::string_view text);
  void IndexTriggersAgain();
  // Copies text into the table's own bytes, which never move.
  std::string_view Keep(std::string_view text);
  // One row up to the last row stored, so a new table costs nothing and a row never stored costs
  // an empty Row, not 26 cells.
  std::vector<Row> rows_;
  // The bytes of every cell stored, in blocks that are never moved or freed before the table, so
  // the views stay valid as more is stored; a cell stored again leaves its old bytes unused.
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t freeBytes_ = 0;
  // The lowered triggers of every row stored, in use or not, as views of the blocks; the rows in
  // use are told apart by their number, so storing a trigger never has to revisit the rows after
  // it.
  TriggerIndex triggers_;
  int rowsInUse_ = 1;
};

// The row-building rule: stores the lines from row 0 on. Lines past a group's 26th and rows past
// 20000 are dropped.
void FillResponseTable(ResponseTable& table, LineSequence& lines);

}  // namespace olvin
