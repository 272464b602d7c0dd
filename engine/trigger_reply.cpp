#include "engine/trigger_reply.h"

#include <cstdint>
#include <string>

#include "platform/text.h"

namespace olvin {

namespace {

constexpr int LastRow = ResponseTable::Rows - 1;

// Rows after the first empty trigger (from row 1 on) are never consulted, whatever they hold.
bool IsLastRowInUse(const ResponseTable& table, int row) {
  return row == LastRow || table.Cell(row + 1, 0).empty();
}

}  // namespace

TriggerMatch FindTriggerRow(const ResponseTable& table, std::string_view input) {
  const int row = table.FirstRowWhoseTriggerBegins(Trim(input));
  if (row >= 0) return {row, true};
  return {table.RowsInUse() - 1, false};
}

TriggerMatch ScanTriggerRows(const ResponseTable& table, std::string_view input) {
  const std::string trimmed = Trim(input);
  for (int row = 0;; ++row) {
    // Only a trigger at the very start answers, so a prefix test decides: searching a long pasted
    // line for every trigger would cost rows times its length.
    const std::string_view trigger = table.LoweredTrigger(row);
    const TriggerMatch match{row, !trigger.empty() && trimmed.starts_with(trigger)};
    if (match.Matched() || IsLastRowInUse(table, row)) return match;
  }
}

ReplyCell ChooseTriggerReply(const ResponseTable& table, int row, RandomSource& random) {
  const auto replies = static_cast<std::uint32_t>(table.ReplyCount(row));
  const auto cell = static_cast<int>(random.Below(replies + 1));
  return {row, cell == 0 ? 1 : cell};
}

}  // namespace olvin
