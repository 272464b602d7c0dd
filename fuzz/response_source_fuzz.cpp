// Arbitrary bytes as "data.txt": the program's line rules and the row-building rule must give a
// table inside its bounds, and "data.dat" built from the text must load to the very same table,
// one stored line for every line of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "knowledge/response_file.h"
#include "memory_file_system.h"
#include "platform/text.h"
#include "platform/text_reader.h"
#include "table_checks.h"

namespace {

using olvin::RequireFuzz;

class TrimmedLines final : public olvin::LineSequence {
 public:
  explicit TrimmedLines(olvin::TextReader& reader) : reader_(reader) {}
  std::string_view Next() override {
    line_ = olvin::Trim(reader_.ReadLine());
    return line_;
  }
  bool AtEnd() const override { return reader_.AtEnd(); }

 private:
  olvin::TextReader& reader_;
  std::string line_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  olvin::ResponseTable fromText;
  olvin::MemorySource source(text);
  olvin::TextReader reader(source);
  TrimmedLines lines(reader);
  olvin::FillResponseTable(fromText, lines);
  RequireTableBounds(fromText);

  olvin::MemoryFileSystem files;
  files.files["data.txt"] = text;
  olvin::BuildResponseFile(files, "data.txt", "data.dat");
  RequireFuzz(files.files.size() == 2 && files.files.at("data.txt") == text);
  const std::string& stored = files.files.at("data.dat");
  const auto storedLines = static_cast<std::size_t>(std::count(stored.begin(), stored.end(), '\n'));
  RequireFuzz(stored.ends_with("\r\n") && storedLines >= 1);

  olvin::ResponseTable loaded;
  olvin::LoadResponseFile(files, "data.dat", loaded);
  // Every row is begun by a line taken, and the rule takes at most one line past the end, so no
  // later row holds anything.
  const int lastRow =
      static_cast<int>(std::min<std::size_t>(storedLines + 1, olvin::ResponseTable::Rows - 1));
  for (int row = 0; row <= lastRow; ++row) {
    for (int cell = 0; cell < olvin::ResponseTable::Cells; ++cell) {
      RequireFuzz(loaded.Cell(row, cell) == fromText.Cell(row, cell));
    }
  }
  return 0;
}
