#include "knowledge/response_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text.h"
#include "vector_lines.h"

namespace olvin {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Group("g", 3) gives "g0", "g1", "g2".
std::vector<std::string> Group(const std::string& prefix, int size) {
  std::vector<std::string> lines;
  for (int i = 0; i < size; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// A part of {""} supplies one separating empty line.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Checks every cell of the expected rows and of the two rows after them.
void ExpectRows(const ResponseTable& table, const Rows& rows, const std::string& name) {
  for (int row = 0; row < static_cast<int>(rows.size()) + 2; ++row) {
    for (int cell = 0; cell < ResponseTable::Cells; ++cell) {
      // Cells beyond a short row, and the two extra rows, must read empty, which catches lines
      // stored too far along.
      const bool filled =
          row < static_cast<int>(rows.size()) && cell < static_cast<int>(rows[row].size());
      const std::string expected = filled ? rows[row][cell] : "";
      ASSERT_EQ(table.Cell(row, cell), expected) << name << ": row " << row << " cell " << cell;
    }
  }
}

// Each empty line moves on one row, so a second one in succession leaves an empty row. In these
// cases row 0 counts as in use even when empty, and the count then stops at the first empty row:
// hello, {}, bye gives 1, while {}, hello gives 2.
TEST(ResponseTableTest, RowBuildingRule) {
  const std::vector<std::string> hello = {"hello", "hi there", "hello to you"};
  const std::vector<std::string> bye = {"bye", "see you"};
  const struct {
    std::string name;
    std::vector<std::string> lines;
    Rows rows;
    int rowsInUse;
  } cases[] = {
      {"two groups", Join({hello, {""}, bye}), {hello, bye}, 2},
      {"two groups and a final empty line", Join({hello, {""}, bye, {""}}), {hello, bye}, 2},
      {"two empty lines between groups", Join({hello, {"", ""}, bye}), {hello, {}, bye}, 1},
      {"one empty line before the first group", Join({{""}, hello}), {{}, hello}, 2},
      {"two empty lines before the first group", Join({{"", ""}, hello}), {{}, {}, hello}, 1},
      {"empty sequence", {}, {}, 1},
      {"a single empty line", {""}, {}, 1},
      {"two empty lines", {"", ""}, {}, 1},
      {"26-line group fills its row", Join({Group("g", 26), {""}, bye}), {Group("g", 26), bye}, 2},
      {"26-line group ending the sequence", Group("g", 26), {Group("g", 26)}, 1},
      {"27-line group drops its last line",
       Join({Group("g", 27), {""}, bye}),
       {Group("g", 26), bye},
       2},
      {"three-line first group", Join({hello, {""}}), {hello}, 1},
  };
  for (const auto& c : cases) {
    ResponseTable table;
    VectorLines lines(c.lines);
    FillResponseTable(table, lines);
    ExpectRows(table, c.rows, c.name);
    EXPECT_EQ(table.RowsInUse(), c.rowsInUse) << c.name;
  }
}

TEST(ResponseTableTest, ReplyCountRunsToFirstEmptyCellAndAtMost25) {
  ResponseTable table;
  VectorLines lines(Join({{"hello", "hi there", "hello to you", ""}, Group("g", 26), {""}}));
  FillResponseTable(table, lines);
  // The trigger is not counted: three filled cells give 2 replies, and a full row of 26 gives 25.
  EXPECT_EQ(table.ReplyCount(0), 2);
  EXPECT_EQ(table.ReplyCount(1), 25);
  EXPECT_EQ(table.ReplyCount(2), 0);
}

TEST(ResponseTableTest, RowsPastTheLastAreDropped) {
  std::vector<std::string> lines;
  // The rows run from 0 to 20000, so the groups "t20001" and "t20002" have no place and must not
  // overwrite the last row.
  for (int group = 0; group < ResponseTable::Rows + 2; ++group) {
    lines.push_back(std::string("t") += std::to_string(group));
    lines.push_back("");
  }
  ResponseTable table;
  VectorLines sequence(lines);
  FillResponseTable(table, sequence);
  EXPECT_EQ(table.Cell(ResponseTable::Rows - 1, 0), "t20000");
  EXPECT_EQ(table.RowsInUse(), ResponseTable::Rows);
}

TEST(ResponseTableTest, CellsOutsideTheTableReadEmptyAndTakeNoWrites) {
  ResponseTable table;
  const struct { int row, cell; } outside[] = {{-1, 0}, {0, -1}, {0, 26}, {20001, 0}, {20001, 26}};
  for (const auto& at : outside) {
    table.Store(at.row, at.cell, "x");
    EXPECT_EQ(table.Cell(at.row, at.cell), "") << at.row << "," << at.cell;
  }
  // Row 0 is read in full because an index clamped into range would land there: {-1, 0} in cell 0,
  // {0, 26} in cell 25.
  for (int cell = 0; cell < ResponseTable::Cells; ++cell) EXPECT_EQ(table.Cell(0, cell), "");
}

// The lowered trigger follows every store of cell 0, a second one included, and only cell 0.
TEST(ResponseTableTest, LoweredTriggerFollowsTheStoredTrigger) {
  ResponseTable table;
  EXPECT_EQ(table.LoweredTrigger(3), "");
  table.Store(3, 0, "Hello \xC9T\xC9");
  // Only the ASCII letters change; the byte 0xC9 stays as it is.
  EXPECT_EQ(table.LoweredTrigger(3), "hello \xC9t\xC9");
  table.Store(3, 1, "REPLY");
  EXPECT_EQ(table.LoweredTrigger(3), "hello \xC9t\xC9");
  // The new trigger is shorter than the first, so leftover characters would show.
  table.Store(3, 0, "BYE");
  EXPECT_EQ(table.LoweredTrigger(3), "bye");
  EXPECT_EQ(table.Cell(3, 0), "BYE");
  EXPECT_EQ(table.LoweredTrigger(-1), "");
  EXPECT_EQ(table.LoweredTrigger(ResponseTable::Rows), "");
}

// A cell read back is the bytes stored, whatever was stored after it: cells of every length,
// some far longer than the blocks the table keeps its bytes in, stored in a drawn order, some
// more than once, and read only once the whole table is stored. The triggers are short words of
// a few letters, so that one often begins another and many are stored again.
TEST(ResponseTableTest, CellsKeepTheirBytesWhateverIsStoredAfterThem) {
  std::mt19937 random(20270103);
  ResponseTable table;
  Rows expected(300, std::vector<std::string>(ResponseTable::Cells));
  const auto store = [&](int row, int cell, std::string text) {
    table.Store(row, cell, text);
    expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)] = std::move(text);
  };
  const auto trigger = [&random] {
    std::string text(1 + random() % 4, ' ');
    for (char& letter : text) letter = "abAB"[random() % 4];
    return text;
  };
  for (int stored = 0; stored < 6000; ++stored) {
    const auto row = static_cast<int>(random() % expected.size());
    const auto cell = static_cast<int>(random() % ResponseTable::Cells);
    if (cell == 0) {
      store(row, cell, random() % 10 == 0 ? std::string() : trigger());
      continue;
    }
    const std::size_t length = random() % 50 == 0 ? 300000 + random() % 300000 : random() % 80;
    std::string text(length, '\0');
    for (char& byte : text) byte = static_cast<char>(random());
    store(row, cell, std::move(text));
  }
  // Every row in use at the end, so that the lookups below reach them all.
  for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
    if (expected[static_cast<std::size_t>(row)][0].empty()) store(row, 0, trigger());
  }
  ASSERT_EQ(table.RowsInUse(), static_cast<int>(expected.size()));
  for (std::size_t row = 0; row < expected.size(); ++row) {
    for (std::size_t cell = 0; cell < expected[row].size(); ++cell) {
      ASSERT_EQ(table.Cell(static_cast<int>(row), static_cast<int>(cell)), expected[row][cell])
          << "row " << row << " cell " << cell;
    }
    EXPECT_EQ(table.LoweredTrigger(static_cast<int>(row)), LowerAscii(expected[row][0])) << row;
  }
  // The trigger index holds the stored bytes too: each stored trigger, looked up, finds the
  // lowest row in use whose lowered trigger begins it, as a scan of the rows finds it.
  for (std::size_t row = 0; row < expected.size(); ++row) {
    const std::string text = LowerAscii(expected[row][0]);
    int first = -1;
    for (int scanned = 0; scanned < table.RowsInUse() && first < 0; ++scanned) {
      const std::string lowered = LowerAscii(expected[static_cast<std::size_t>(scanned)][0]);
      if (!lowered.empty() && text.starts_with(lowered)) first = scanned;
    }
    EXPECT_EQ(table.FirstRowWhoseTriggerBegins(text), first) << row;
  }
}

}  // namespace
}  // namespace olvin
