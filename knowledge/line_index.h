// A hash index over the lines of a text, by their case-folded content: finds the first line equal
// to a query ignoring case in constant time. It holds line numbers only, so it costs a few bytes a
// line beside the text.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/large_block.h"

namespace olvin {

class LineIndex {
 public:
  // The slots an index of lines lines takes.
  static std::size_t SlotsFor(std::size_t lines) { return lines + lines / 4 + 1; }

  // Indexes the lines of text in slots, whose capacity must be at least SlotsFor(lines), and
  // gives back the room it does not use. Line i of text runs from starts[i] to starts[i + 1];
  // starts ends with the end of the last. Once stop is set it ends between pieces, and the index
  // is then fit only to be destroyed. Throws nothing.
  LineIndex(LargeArray<std::uint32_t> slots, const char* text,
            std::span<const std::uint32_t> starts, const std::atomic<bool>& stop);
  LineIndex() = default;

  // The first line equal to query ignoring case (FoldCase), or -1; text and starts as built.
  std::ptrdiff_t Find(const char* text, std::span<const std::uint32_t> starts,
                      std::string_view query) const;

  std::size_t MemoryBytes() const { return slots_.Capacity() * sizeof(std::uint32_t); }

 private:
  // A slot is empty (0) or holds a line number plus one in its low lineBits_ bits and, above
  // them, a few more bits of the line's hash, so most probes are told apart without the text.
  LargeArray<std::uint32_t> slots_;
  unsigned lineBits_ = 32;

  void Insert(const char* text, std::span<const std::uint32_t> starts, std::size_t line,
              std::uint64_t hash);

  std::size_t HomeOf(std::uint64_t hash) const;
  std::uint32_t TagOf(std::uint64_t hash) const;
};

// The hash of text as folded by FoldCase.
std::uint64_t FoldedHash(std::string_view text);

}  // namespace olvin
