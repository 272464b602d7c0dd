// The dictionary list: the dictionary's lines, numbered from 0, held in one buffer with line
// offsets and an index by their text. An entry is a headword line, its definition lines and a
// line "~~~". A list is a value: built whole by a load (dictionary_load.h) and never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "knowledge/line_index.h"
#include "platform/large_block.h"

namespace olvin {

class DictionaryList {
 public:
  // The largest text a list takes, in bytes, so that every line offset fits 32 bits.
  static constexpr std::size_t MaxTextBytes = 0x7FFFFFFF;

  DictionaryList();  // the single line "Memo3", the list before it is loaded
  // The lines of a loaded text: its line bytes back to back without the breaks, where each line
  // starts in them followed by the end of the last, and their index. textBytes is the size of
  // the text as loaded, up to its first NUL, line breaks included.
  DictionaryList(LargeArray<char> lines, LargeArray<std::uint32_t> starts, LineIndex index,
                 std::size_t textBytes);

  std::size_t LineCount() const { return starts_.size() - 1; }
  // Line i without its line break; the empty text at or past the end.
  std::string_view Line(std::size_t i) const;
  // The first line equal to text, ignoring case (ASCII and the Windows-1252 letters), or -1.
  std::ptrdiff_t FindLine(std::string_view text) const;

  // Replaces the list by the lines of text: CR LF, LF and CR each end a line, a final break adds
  // no line, a NUL ends the text. Throws EInvalidOperation "Text exceeds memo capacity" when the
  // text is more than capacity bytes; the list then keeps its content.
  void LoadFromText(std::string_view text, std::size_t capacity = MaxTextBytes);

  // The text as loaded, and the bytes the list holds, for the memory figures.
  std::size_t TextBytes() const { return textBytes_; }
  std::size_t MemoryBytes() const;

 private:
  LargeArray<char> lines_;
  LargeArray<std::uint32_t> starts_;
  LineIndex index_;
  std::size_t textBytes_ = 0;
};

}  // namespace olvin
