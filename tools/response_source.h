// A response source (the data.txt form) as the program reads it, with the place where each line
// lands in the ResponseTable, for reports that name line numbers.
#pragma once

#include <string>
#include <vector>

#include "knowledge/response_table.h"
#include "platform/file_system.h"

namespace olvin {

// The trimmed lines of the file by the program's line rules (LF or CR LF ends a line, a lone CR
// is dropped, a character 26 at the start of a line ends the text); line n is element n - 1.
std::vector<std::string> ReadResponseLines(FileSystem& files, const std::string& path);

// Where the row-building rule puts a line. Rows past 20000 and cells past 25 are outside the
// table: the program drops those lines.
struct Placement {
  int row = 0;
  int cell = 0;
  bool Stored() const { return row < ResponseTable::Rows && cell < ResponseTable::Cells; }
};
std::vector<Placement> PlaceLines(const std::vector<std::string>& lines);

// The line number (1-based) where each row begins, indexed by row, for the rows the lines reach.
std::vector<std::size_t> RowLines(const std::vector<std::string>& lines);

// A response source as a report reads it: where it lies, its trimmed lines and the table filled
// from them.
struct ResponseSourceView {
  const std::string& path;
  const std::vector<std::string>& lines;
  const ResponseTable& table;
};

// Fills table from the lines by the program's own row-building rule.
void FillFromLines(ResponseTable& table, const std::vector<std::string>& lines);

}  // namespace olvin
