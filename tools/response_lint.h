// The problems that olvin-data check finds in a response source, each at its line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "knowledge/response_table.h"

namespace olvin {

struct Finding {
  std::size_t line;  // 1-based
  std::string message;

  bool operator==(const Finding&) const = default;
};

// lines: the trimmed lines of the source; table: filled from them. The findings come in line
// order: lines the table has no room for; groups after a run of empty lines, which are never
// consulted; triggers that an earlier trigger always beats; triggers that take inputs meant as
// dictionary questions or fact commands; triggers without replies; empty default-reply cells;
// bytes that look like UTF-8 in a Windows-1252 file.
std::vector<Finding> LintResponses(const std::vector<std::string>& lines,
                                   const ResponseTable& table);

}  // namespace olvin
