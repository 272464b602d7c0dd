// A hash index over the lines of a text, by their case-folded content: finds the first line equal
// to a query ignoring case in constant time. It holds line numbers only, so it costs a few bytes a
// line beside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/large_block.h"
#include "platform/work_team.h"

namespace olvin {

class LineIndex {
 public:
  // Indexes the lines of text on team. Line i of text runs from starts[i] to starts[i + 1]; starts
  // ends with the end of the last. Throws std::bad_alloc.
  LineIndex(const char* text, std::span<const std::uint32_t> starts, WorkTeam& team);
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
