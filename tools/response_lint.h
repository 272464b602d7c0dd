// The problems that olvin-data check finds in a response source, each at its line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "knowledge/response_table.h"

namespace olvin {

enum class FindingKind {
  DroppedLines,       // past a group's 26th line or past row 20000
  NeverConsulted,     // after the run of empty lines that ends the rows in use
  ShadowedTrigger,    // an earlier trigger begins it
  SwallowingTrigger,  // it begins a query phrase or a fact command
  NoReplies,
  EmptyDefaultReplies,
  Utf8Bytes,
};

struct Finding {
  std::size_t line;  // 1-based
  FindingKind kind;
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
