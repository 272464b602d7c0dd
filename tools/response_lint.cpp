/*
 * Checks a response source by setting its lines against the table filled from them. The
 * constructor works out where each line lands and on which line each stored row starts; Run then
 * calls the finders, which append to one shared list, and sorts that list by line. Findings about
 * rows get their line numbers through the row map, so the lines and the table must come from the
 * same source. Reported line numbers count from 1, while indexes into the lines count from 0.
 */
#include "tools/response_lint.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/fallback.h"
#include "engine/query_rules.h"
#include "platform/text.h"
#include "tools/quoted.h"
#include "tools/response_source.h"

namespace olvin {

namespace {

class Linter {
 public:
  Linter(const std::vector<std::string>& lines, const ResponseTable& table)
      : lines_(lines), table_(table), placements_(PlaceLines(lines)) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Placement& at = placements_[i];
      if (at.cell == 0 && at.Stored()) rowLine_.emplace(at.row, i + 1);
    }
  }

  std::vector<Finding> Run() {
    FindDroppedLines();
    FindUnconsultedGroups();
    FindTriggerProblems();
    FindEmptyDefaultReplies();
    FindUtf8();
    // The sort must be stable: findings on the same line keep the order of the finder calls above.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // The list is a member, so without the move it would be copied; Run is therefore good for one
    // call.
    return std::move(findings_);
  }

 private:
  void Add(std::size_t line, FindingKind kind, std::string message) {
    findings_.push_back({line, kind, std::move(message)});
  }

  std::size_t LineOfRow(int row) const {
    const auto found = rowLine_.find(row);
    return found == rowLine_.end() ? 1 : found->second;
  }

  // Each group that loses lines, once, at its first lost line.
  void FindDroppedLines() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Placement& at = placements_[i];
      const bool lost = !lines_[i].empty() && !at.Stored();
      if (!lost || (i > 0 && !lines_[i - 1].empty() && !placements_[i - 1].Stored())) continue;
      // Ends as the 0-based index of the closing empty line, which is also the 1-based number of
      // the last lost line.
      std::size_t end = i;
      while (end < lines_.size() && !lines_[end].empty()) ++end;
      const std::string range = "lines " + std::to_string(i + 1) + "-" + std::to_string(end);
      // Tested before the cell limit, because a row past the table has no recorded line to name.
      if (at.row >= ResponseTable::Rows) {
        Add(i + 1, FindingKind::DroppedLines,
            "the table has no row past row 20000: this group (" + range + ") is dropped");
      } else {
        Add(i + 1, FindingKind::DroppedLines,
            "a group holds at most 26 lines (a trigger and 25 replies): " + range +
                " of the group at line " + std::to_string(LineOfRow(at.row)) + " are dropped");
      }
    }
  }

  void FindUnconsultedGroups() {
    const int inUse = table_.RowsInUse();
    // The map is ordered by row, so the first hit is the earliest group. Rows that open with an
    // empty line are not groups and are left out of both the search and the count.
    const auto first = std::find_if(rowLine_.begin(), rowLine_.end(), [&](const auto& row) {
      return row.first >= inUse && !lines_[row.second - 1].empty();
    });
    if (first == rowLine_.end()) return;
    const std::size_t groups = std::count_if(rowLine_.begin(), rowLine_.end(), [&](const auto& r) {
      return r.first >= inUse && !lines_[r.second - 1].empty();
    });
    Add(first->second, FindingKind::NeverConsulted,
        "this group and every group after it (" + std::to_string(groups) +
            " in all) are never consulted: the second empty line in a row, at line " +
            std::to_string(LineOfRow(inUse)) + ", ends the rows in use");
  }

  // The earliest row whose lowercased trigger begins this row's lowercased trigger.
  int ShadowingRow(const std::string& lower, int row,
                   const std::unordered_map<std::string, int>& firstRow) const {
    // Looks up each prefix of the trigger instead of comparing it with every earlier row. The full
    // length is included, so a repeated trigger counts as shadowed. With "hell" in row 1 and "he"
    // in row 2, "hello" in row 5 first finds 2, then 1, and gives 1; without a hit the row itself
    // comes back.
    int winner = row;
    for (std::size_t length = 1; length <= lower.size(); ++length) {
      const auto found = firstRow.find(lower.substr(0, length));
      if (found != firstRow.end()) winner = std::min(winner, found->second);
    }
    return winner;
  }

  std::vector<std::string_view> SwallowedInputs(const std::string& lower) const {
    std::vector<std::string_view> swallowed;
    for (const auto& phrases :
         {std::vector<std::string_view>(QueryPhrases.begin(), QueryPhrases.end()),
          std::vector<std::string_view>(FactCommands.begin(), FactCommands.end())}) {
      for (const std::string_view phrase : phrases) {
        // The phrase must begin with the trigger, not the other way round. The comparison is
        // case-sensitive, so it counts on lowercase phrases.
        if (phrase.starts_with(lower)) swallowed.push_back(phrase);
      }
    }
    return swallowed;
  }

  void FindTriggerProblems() {
    std::unordered_map<std::string, int> firstRow;
    for (int row = 0; row < table_.RowsInUse(); ++row) {
      const std::string_view trigger = table_.Cell(row, 0);
      // An empty trigger would otherwise seem to swallow every phrase, since any text starts with
      // the empty one.
      if (trigger.empty()) continue;
      const std::string lower = LowerAscii(trigger);
      const std::size_t line = LineOfRow(row);
      const int winner = ShadowingRow(lower, row, firstRow);
      // Entered after the lookup, so that a trigger does not find itself; try_emplace keeps the
      // earliest row of a repeated trigger.
      firstRow.try_emplace(lower, row);
      if (winner != row) {
        Add(line, FindingKind::ShadowedTrigger,
            "trigger " + Quoted(trigger) + " can never match: the earlier trigger " +
                Quoted(table_.Cell(winner, 0)) + " at line " + std::to_string(LineOfRow(winner)) +
                " begins it and always wins");
        // A trigger that never matches can neither swallow an input nor miss its replies.
        continue;
      }
      FindSwallowing(trigger, lower, line);
      if (table_.ReplyCount(row) == 0) {
        Add(line, FindingKind::NoReplies,
            "trigger " + Quoted(trigger) + " has no replies: when it matches, nothing is typed");
      }
    }
  }

  void FindSwallowing(std::string_view trigger, const std::string& lower, std::size_t line) {
    const auto swallowed = SwallowedInputs(lower);
    if (swallowed.empty()) return;
    std::string list;
    for (const std::string_view phrase : swallowed)
      list += (list.empty() ? "" : ", ") + Quoted(phrase);
    Add(line, FindingKind::SwallowingTrigger,
        "trigger " + Quoted(trigger) + " takes every input that begins with " + list +
            ", so those questions and commands never reach the dictionary");
  }

  void FindEmptyDefaultReplies() {
    int filled = 0;
    for (int cell = 0; cell < static_cast<int>(DefaultReplyCells); ++cell) {
      // Cell 0, the trigger, counts as a default reply as well: a trigger with two replies fills 3
      // cells and leaves 2 empty.
      if (!table_.Cell(0, cell).empty()) ++filled;
    }
    if (filled == static_cast<int>(DefaultReplyCells)) return;
    Add(LineOfRow(0), FindingKind::EmptyDefaultReplies,
        "the first group fills " + std::to_string(filled) +
            " of the five default-reply cells (its trigger and first four "
            "replies): " +
            std::to_string(DefaultReplyCells - filled) + " default replies in 5 type nothing");
  }

  void FindUtf8() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (const auto bytes = Utf8Sequence(lines_[i]); !bytes.empty()) {
        Add(i + 1, FindingKind::Utf8Bytes,
            "the bytes " + bytes + " look like UTF-8; the file must be Windows-1252");
      }
    }
  }

  // The first well-formed multi-byte UTF-8 sequence, as hex, or the empty text.
  static std::string Utf8Sequence(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto lead = static_cast<unsigned char>(line[i]);
      const std::size_t followers = lead >= 0xC2 && lead <= 0xDF   ? 1
                                    : lead >= 0xE0 && lead <= 0xEF ? 2
                                    : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                                   : 0;
      // Also passes over a sequence cut short by the end of the line, which keeps the reads below
      // in bounds.
      if (followers == 0 || i + followers >= line.size()) continue;
      bool continued = true;
      for (std::size_t k = 1; k <= followers; ++k) {
        continued = continued && (static_cast<unsigned char>(line[i + k]) & 0xC0) == 0x80;
      }
      if (!continued) continue;
      std::string hex;
      for (std::size_t k = 0; k <= followers; ++k) {
        char byte[4];
        // The cast keeps a negative char from printing as eight digits; two digits and the
        // terminator fit the buffer.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(line[i + k]));
        if (k > 0) hex += ' ';
        hex += byte;
      }
      return hex;
    }
    return {};
  }

  const std::vector<std::string>& lines_;
  const ResponseTable& table_;
  std::vector<Placement> placements_;
  std::map<int, std::size_t> rowLine_;  // row -> line of its trigger
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> LintResponses(const std::vector<std::string>& lines,
                                   const ResponseTable& table) {
  return Linter(lines, table).Run();
}

}  // namespace olvin
