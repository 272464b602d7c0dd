#include "knowledge/line_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/text.h"

namespace olvin {

namespace {

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ULL;
// Lines indexed as one piece at least (a few milliseconds of work); fewer are indexed in one
// piece.
constexpr std::size_t LinesPerPiece = 1 << 16;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * Multiplier;
  return hash ^ (hash >> 32);
}

std::string_view LineOf(const char* text, std::span<const std::uint32_t> starts, std::size_t i) {
  return {text + starts[i], starts[i + 1] - starts[i]};
}

// The count (at most 8) bytes at bytes as the low bytes of a word, without reading past them:
// short tails are read as overlapping pieces, whose common bytes are the same.
inline __attribute__((always_inline)) std::uint64_t LoadWord(const unsigned char* bytes,
                                                             std::size_t count) {
  std::uint64_t word = 0;
  if (count == 8) {
    std::memcpy(&word, bytes, 8);
  } else if (count >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + count - 4, 4);
    word = low | std::uint64_t{high} << (8 * (count - 4));
  } else if (count > 0) {
    word = bytes[0] | std::uint64_t{bytes[count / 2]} << (8 * (count / 2)) |
           std::uint64_t{bytes[count - 1]} << (8 * (count - 1));
  }
  return word;
}

// Eight bytes folded at once: plain ASCII (the bulk of any dictionary) by word arithmetic, a word
// with any byte above 127 through the table. Inlined, like LoadWord: the hash uses it in four
// places, and a call would cost as much as the folding.
inline __attribute__((always_inline)) std::uint64_t FoldedWord(const unsigned char* bytes,
                                                               std::size_t count) {
  std::uint64_t word = LoadWord(bytes, count);
  constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
  if ((word & HighBits) != 0) {
    const auto& fold = FoldCaseTable();
    word = 0;
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{fold[bytes[i]]} << (8 * i);
    return word;
  }
  // A byte's top bit is set by adding 0x3F when it is at least 'A', by adding 0x25 when it is
  // above 'Z'; no sum carries into the next byte.
  const std::uint64_t atLeastA = word + 0x3F3F3F3F3F3F3F3FULL;
  const std::uint64_t aboveZ = word + 0x2525252525252525ULL;
  return word | ((atLeastA & ~aboveZ & HighBits) >> 2);
}

}  // namespace

// Two chains take alternate words, so that their multiplications overlap: a line costs about
// half the steps one chain would take in a row.
std::uint64_t FoldedHash(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  std::uint64_t even = 0x243F6A8885A308D3ULL ^ left;
  if (left <= 8) return Mix(Mix(even, FoldedWord(bytes, left)), Multiplier);
  std::uint64_t odd = 0x13198A2E03707344ULL;
  for (; left > 16; left -= 16, bytes += 16) {
    even = Mix(even, FoldedWord(bytes, 8));
    odd = Mix(odd, FoldedWord(bytes + 8, 8));
  }
  if (left > 8) {
    even = Mix(even, FoldedWord(bytes, 8));
    odd = Mix(odd, FoldedWord(bytes + 8, left - 8));
  } else {
    even = Mix(even, FoldedWord(bytes, left));
  }
  return Mix(Mix(even, odd), Multiplier);
}

// Linear probing at a load of at most 4/5: even a miss reads only a few neighbouring slots. The
// lines go in from several cores at once, each slot claimed by compare-and-swap; a slot holds
// lines of one text only, and the first of them wins, so the index is the same as one built in
// order, line by line.
LineIndex::LineIndex(const char* text, std::span<const std::uint32_t> starts, WorkTeam& team) {
  const std::size_t lineCount = starts.size() - 1;
  const std::size_t slotCount = lineCount + lineCount / 4 + 1;
  slots_ = LargeArray<std::uint32_t>(slotCount);
  slots_.SetSize(slotCount);
  std::fill_n(slots_.data(), slotCount, 0u);
  lineBits_ = static_cast<unsigned>(std::bit_width(lineCount));
  const std::size_t pieces = std::max<std::size_t>(lineCount / LinesPerPiece, 1);
  team.ForEach(pieces, [&](std::size_t piece) {
    const std::size_t begin = lineCount / pieces * piece;
    const std::size_t end = piece + 1 == pieces ? lineCount : lineCount / pieces * (piece + 1);
    // The slots are read in no order; hashing a few lines ahead and fetching their slots early
    // hides most of the wait for memory.
    constexpr std::size_t Ahead = 16;
    std::uint64_t hashes[Ahead];
    for (std::size_t line = begin; line < std::min(end, begin + Ahead); ++line) {
      hashes[line % Ahead] = FoldedHash(LineOf(text, starts, line));
    }
    for (std::size_t line = begin; line < end; ++line) {
      const std::uint64_t hash = hashes[line % Ahead];
      if (line + Ahead < end) {
        const std::uint64_t later = FoldedHash(LineOf(text, starts, line + Ahead));
        hashes[line % Ahead] = later;
        __builtin_prefetch(&slots_[HomeOf(later)]);
      }
      Insert(text, starts, line, hash);
    }
  });
}

void LineIndex::Insert(const char* text, std::span<const std::uint32_t> starts, std::size_t line,
                       std::uint64_t hash) {
  const std::uint32_t lineMask = lineBits_ >= 32 ? ~0u : (1u << lineBits_) - 1;
  const std::uint32_t entry = TagOf(hash) | static_cast<std::uint32_t>(line + 1);
  const std::string_view content = LineOf(text, starts, line);
  for (std::size_t at = HomeOf(hash);; at = at + 1 == slots_.size() ? 0 : at + 1) {
    const std::atomic_ref<std::uint32_t> slot(slots_[at]);
    std::uint32_t seen = slot.load(std::memory_order_relaxed);
    for (;;) {
      if (seen == 0) {
        if (slot.compare_exchange_weak(seen, entry, std::memory_order_relaxed)) return;
        continue;
      }
      const bool same = (seen & ~lineMask) == (entry & ~lineMask) &&
                        EqualIgnoringCase(LineOf(text, starts, (seen & lineMask) - 1), content);
      if (!same) break;
      if (seen <= entry) return;
      if (slot.compare_exchange_weak(seen, entry, std::memory_order_relaxed)) return;
    }
  }
}

std::size_t LineIndex::HomeOf(std::uint64_t hash) const {
  return static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
}

std::uint32_t LineIndex::TagOf(std::uint64_t hash) const {
  if (lineBits_ >= 32) return 0;
  return static_cast<std::uint32_t>(hash) & ~((1u << lineBits_) - 1);
}

std::ptrdiff_t LineIndex::Find(const char* text, std::span<const std::uint32_t> starts,
                               std::string_view query) const {
  if (slots_.size() == 0) return -1;
  const std::uint64_t hash = FoldedHash(query);
  const std::uint32_t tag = TagOf(hash);
  const std::uint32_t lineMask = lineBits_ >= 32 ? ~0u : (1u << lineBits_) - 1;
  for (std::size_t at = HomeOf(hash); slots_[at] != 0; at = at + 1 == slots_.size() ? 0 : at + 1) {
    const std::uint32_t slot = slots_[at];
    if ((slot & ~lineMask) != tag) continue;
    const std::size_t line = (slot & lineMask) - 1;
    if (EqualIgnoringCase(LineOf(text, starts, line), query)) {
      return static_cast<std::ptrdiff_t>(line);
    }
  }
  return -1;
}

}  // namespace olvin
