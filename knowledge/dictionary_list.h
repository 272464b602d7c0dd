// The dictionary list: the dictionary's lines, numbered from 0, held in one buffer with line
// offsets. An entry is a headword line, its definition lines and a line "~~~".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olvin {

class DictionaryList {
 public:
  DictionaryList();  // holds the single line "Memo3" until loaded

  std::size_t LineCount() const;
  // Line i without its line break; the empty text at or past the end.
  std::string_view Line(std::size_t i) const;
  // The first line equal to text, ignoring case (ASCII and the Windows-1252 letters), or -1.
  std::ptrdiff_t FindLine(std::string_view text) const;

  // Replaces the list by the lines of text: CR LF, LF and CR each end a line, a final break adds
  // no line, a NUL ends the text. Throws EInvalidOperation "Text exceeds memo capacity" when the
  // text is too large; the list then keeps its previous content.
  void LoadFromText(std::string_view text);

  // Bytes the list holds, for the memory figures.
  std::size_t MemoryBytes() const;

  // ... private representation left to the implementation
};

}  // namespace olvin
