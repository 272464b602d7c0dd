#include "knowledge/cbc_pieces.h"

#include <algorithm>
#include <cstring>

#include "knowledge/cipher_pass.h"
#include "knowledge/parallel_split.h"

namespace olvin {

namespace {

constexpr std::size_t Block = 8;

}  // namespace

CbcPieces CutIntoPieces(std::uint32_t length, std::size_t pieceBlocks) {
  pieceBlocks = std::max<std::size_t>(pieceBlocks, 1);
  return {std::max<std::size_t>(length / Block / pieceBlocks, 1), pieceBlocks * Block, length};
}

void DecipherInPieces(std::uint8_t* bytes, std::uint32_t length, std::size_t pieceBlocks,
                      std::span<ChainBlock> chains, const std::atomic<bool>& stop) {
  const CbcPieces pieces = CutIntoPieces(length, pieceBlocks);
  for (std::size_t piece = 1; piece < pieces.count; ++piece) {
    std::memcpy(chains[piece].data(), bytes + pieces.Begin(piece) - Block, Block);
  }
  ParallelSplit(pieces.count, 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t piece = first; piece < end; ++piece) {
      if (stop.load(std::memory_order_relaxed)) return;
      CipherPass cipher;
      if (piece > 0) cipher->SetStartVector(chains[piece].data());
      std::uint8_t* at = bytes + pieces.Begin(piece);
      cipher->DecipherBytes(at, at,
                            static_cast<std::uint32_t>(pieces.End(piece) - pieces.Begin(piece)));
    }
  });
}

}  // namespace olvin
