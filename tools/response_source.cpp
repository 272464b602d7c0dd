/*
 * Reads a response source into trimmed lines and works out where each belongs in the table.
 * PlaceLines and RowLines use the lines alone, while FillFromLines passes them to
 * FillResponseTable, so reported positions hold only while PlaceLines follows the same
 * row-building rule.
 */
#include "tools/response_source.h"

#include "lexicon/input_file.h"
#include "platform/text.h"
#include "platform/text_reader.h"
#include "tools/file_context.h"

namespace olvin {

namespace {

class LinesInMemory final : public LineSequence {
 public:
  explicit LinesInMemory(const std::vector<std::string>& lines) : lines_(lines) {}
  std::string_view Next() override { return AtEnd() ? std::string_view() : lines_[next_++]; }
  bool AtEnd() const override { return next_ == lines_.size(); }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<std::string> ReadResponseLines(FileSystem& files, const std::string& path) {
  RequireInputFile(path);
  return WithFileContext(path, [&] {
    const auto file = files.OpenRead(path);
    TextReader reader(*file);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.push_back(Trim(reader.ReadLine()));
    return lines;
  });
}

std::vector<Placement> PlaceLines(const std::vector<std::string>& lines) {
  std::vector<Placement> placements;
  placements.reserve(lines.size());
  Placement at;
  for (const std::string& line : lines) {
    placements.push_back(at);
    ++at.cell;
    // The empty line takes the next cell of the group it closes: "a", "", "b" land at (0,0), (0,1)
    // and (1,0).
    if (line.empty()) at = {at.row + 1, 0};
  }
  return placements;
}

std::vector<std::size_t> RowLines(const std::vector<std::string>& lines) {
  std::vector<std::size_t> rowLines;
  const std::vector<Placement> placements = PlaceLines(lines);
  for (std::size_t i = 0; i < placements.size(); ++i) {
    // Each row has exactly one line at cell 0 and rows come in order, so the element index is the
    // row.
    if (placements[i].cell == 0) rowLines.push_back(i + 1);
  }
  return rowLines;
}

void FillFromLines(ResponseTable& table, const std::vector<std::string>& lines) {
  LinesInMemory sequence(lines);
  FillResponseTable(table, sequence);
}

}  // namespace olvin
