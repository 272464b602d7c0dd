// Trigger replies: the first row whose trigger begins the input, and one of its replies.
#pragma once

#include <string_view>

#include "engine/turn_answer.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

// The last row examined, and whether its lowercased trigger begins the trimmed input.
struct TriggerMatch {
  int row = 0;
  bool matched = false;

  bool Matched() const { return matched; }
  bool operator==(const TriggerMatch&) const = default;
};

// The first row in use, in row order, whose lowered trigger begins the trimmed input (which keeps
// its capitals); without one, the last row in use, unmatched. Found through the table's index of
// its triggers.
TriggerMatch FindTriggerRow(const ResponseTable& table, std::string_view input);

// The same search as a scan of the rows in use from row 0, trigger by trigger: the plain form of
// the rule, which FindTriggerRow must always agree with. It costs every row in use.
TriggerMatch ScanTriggerRows(const ResponseTable& table, std::string_view input);

// One reply of the row: cell k for a draw k below (replies + 1), with 0 counted as 1, so reply 1
// is twice as likely as each other. A row without replies gives its empty cell 1.
ReplyCell ChooseTriggerReply(const ResponseTable& table, int row, RandomSource& random);

}  // namespace olvin
