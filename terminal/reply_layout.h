// Where each character of a reply sits on a terminal of a given width, wrapped at spaces. Every
// character has a cell of its own, the spaces at a break included, so a character can be taken
// back and replaced without leaving its row.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace olvin {

struct TerminalCell {
  std::size_t row = 0;
  std::size_t column = 0;

  bool operator==(const TerminalCell&) const = default;
};

// The cells of text[0] to text[size - 1], then the cell one past the last character. A row takes
// the longest run of whole words, each with the spaces after it, that fits in columns; a word
// longer than a row is cut at the row's end. A width of 0 counts as 1.
std::vector<TerminalCell> LayOutReply(std::string_view text, std::size_t columns);

// The rows of text laid out as above, without the spaces at their ends.
std::vector<std::string_view> WrapText(std::string_view text, std::size_t columns);

}  // namespace olvin
