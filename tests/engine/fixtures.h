// Small response tables and dictionaries for the engine's tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"

namespace olvin::testing {

// Each inner list fills one row from cell 0 (the trigger); rows are stored from row 0 on.
inline std::unique_ptr<ResponseTable> MakeTable(const std::vector<std::vector<std::string>>& rows) {
  auto table = std::make_unique<ResponseTable>();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t cell = 0; cell < rows[row].size(); ++cell) {
      table->Store(static_cast<int>(row), static_cast<int>(cell), rows[row][cell]);
    }
  }
  return table;
}

// "t7" and the like; appended rather than concatenated, which keeps GCC 12's -Wrestrict quiet.
inline std::string Numbered(std::string_view prefix, int n) {
  std::string text(prefix);
  text += std::to_string(n);
  return text;
}

// Lines end at line breaks; a final break adds no line.
inline std::unique_ptr<DictionaryList> MakeDictionary(std::string_view text) {
  auto dictionary = std::make_unique<DictionaryList>();
  dictionary->LoadFromText(text);
  return dictionary;
}

}  // namespace olvin::testing
