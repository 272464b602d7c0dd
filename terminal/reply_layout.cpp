#include "terminal/reply_layout.h"

#include <algorithm>

namespace olvin {

namespace {

// The length of the row that begins the rest of a text: all of it when it fits, else up to the
// last space that fits, else (one long word) the whole width.
std::size_t RowLength(std::string_view rest, std::size_t columns) {
  if (rest.size() <= columns) return rest.size();
  const std::size_t lastSpace = rest.substr(0, columns).rfind(' ');
  return lastSpace == std::string_view::npos ? columns : lastSpace + 1;
}

std::vector<std::string_view> Rows(std::string_view text, std::size_t columns) {
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const std::size_t length = RowLength(text, columns);
    rows.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return rows;
}

}  // namespace

std::vector<TerminalCell> LayOutReply(std::string_view text, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 1);
  std::vector<TerminalCell> cells;
  cells.reserve(text.size() + 1);
  std::size_t row = 0;
  for (const std::string_view line : Rows(text, columns)) {
    for (std::size_t column = 0; column < line.size(); ++column) cells.push_back({row, column});
    ++row;
  }
  if (cells.empty()) {
    cells.push_back({0, 0});
  } else if (const TerminalCell last = cells.back(); last.column + 1 < columns) {
    cells.push_back({last.row, last.column + 1});
  } else {
    cells.push_back({last.row + 1, 0});
  }
  return cells;
}

std::vector<std::string_view> WrapText(std::string_view text, std::size_t columns) {
  std::vector<std::string_view> rows = Rows(text, std::max<std::size_t>(columns, 1));
  for (std::string_view& row : rows) {
    row.remove_suffix(row.size() - (row.find_last_not_of(' ') + 1));
  }
  return rows;
}

}  // namespace olvin
