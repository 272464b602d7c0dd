#include "knowledge/cbc_pieces.h"

#include <algorithm>
#include <cstring>

#include "platform/parallel_split.h"

namespace olvin {

namespace {

constexpr std::size_t Block = 8;

}  // namespace

CbcPieces CutIntoPieces(std::uint32_t length, std::size_t pieceBlocks) {
  pieceBlocks = std::max<std::size_t>(pieceBlocks, 1);
  return {std::max<std::size_t>(length / Block / pieceBlocks, 1), pieceBlocks * Block, length};
}

void DecipherInPieces(std::uint8_t* bytes, std::uint32_t length, std::size_t pieceBlocks,
                      std::span<CbcPiece> pieces, const std::atomic<bool>& stop) noexcept {
  const CbcPieces cut = CutIntoPieces(length, pieceBlocks);
  for (std::size_t piece = 1; piece < cut.count; ++piece) {
    std::memcpy(pieces[piece].chain.data(), bytes + cut.Begin(piece) - Block, Block);
  }
  ParallelSplit(cut.count, 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t piece = first; piece < end; ++piece) {
      if (stop.load(std::memory_order_relaxed)) return;
      KeyedCipher& cipher = *pieces[piece].cipher;
      if (piece > 0) cipher.SetStartVector(pieces[piece].chain.data());
      std::uint8_t* at = bytes + cut.Begin(piece);
      cipher.DecipherBytes(at, at, static_cast<std::uint32_t>(cut.End(piece) - cut.Begin(piece)));
    }
  });
}

}  // namespace olvin
