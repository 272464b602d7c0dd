// Trigger replies: the first row whose trigger begins the input, and one of its replies.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/turn_answer.h"
#include "knowledge/random.h"
#include "knowledge/response_table.h"

namespace olvin {

// The last row examined and where its lowercased trigger stands in the trimmed input (1-based,
// 0 when absent). Only position 1 is a match.
struct TriggerMatch {
  int row = 0;
  std::size_t position = 0;

  bool Matched() const { return position == 1; }
  bool operator==(const TriggerMatch&) const = default;
};

// Scans the rows in use from row 0; the input is trimmed but keeps its capitals.
TriggerMatch FindTriggerRow(const ResponseTable& table, std::string_view input);

// One reply of the row: cell k for a draw k below (replies + 1), with 0 counted as 1, so reply 1
// is twice as likely as each other. A row without replies gives its empty cell 1.
ReplyCell ChooseTriggerReply(const ResponseTable& table, int row, RandomSource& random);

}  // namespace olvin
