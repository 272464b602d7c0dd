// Arbitrary bytes as "data.dat", loaded the way the program loads it: whatever the lines decode
// to, the table stays inside its bounds and no cell is longer than the bytes a line of the file
// can decode to.
#include <cstddef>
#include <cstdint>
#include <string>

#include "knowledge/response_file.h"
#include "memory_file_system.h"
#include "table_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  olvin::MemoryFileSystem files;
  files.files["data.dat"] = std::string(reinterpret_cast<const char*>(data), size);
  olvin::ResponseTable table;
  olvin::LoadResponseFile(files, "data.dat", table);
  olvin::RequireTableBounds(table);
  for (int row = 0; row < table.RowsInUse(); ++row) {
    for (int cell = 0; cell < olvin::ResponseTable::Cells; ++cell) {
      olvin::RequireFuzz(table.Cell(row, cell).size() <= size / 4 * 3);
    }
  }
  return 0;
}
