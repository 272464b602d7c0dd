/*
 * Manages the start and chain vectors of a cipher over 8-byte blocks and supplies plain one-block
 * loops that an algorithm may override. Keying fills the start vector and copies it to the chain,
 * which the CBC loop then advances through the caller's reference.
 */
#include "cipher/blockcipher64.h"

#include <algorithm>

#include "build_settings.h"
#include "cipher/secure_fill.h"

namespace olvin {

TDCP_blockcipher64::TDCP_blockcipher64() {
  // Gives both vectors defined contents before any key is set.
  TDCP_blockcipher64::Wipe();
}

TDCP_blockcipher64::~TDCP_blockcipher64() {
  // A derived destructor runs first; if its Wipe has already cleared the keyed flag, this one is
  // skipped.
  if (IsKeyed()) TDCP_blockcipher64::Wipe();
}

void TDCP_blockcipher64::SetKey(const std::uint8_t* key, std::uint32_t sizeBits,
                                const std::uint8_t* startVector) {
  TDCP_blockcipher::SetKey(key, sizeBits, startVector);
  // The schedule must be ready before EncipherBlock derives a start vector below, and the base
  // keying must precede RestartChain, which refuses an unkeyed cipher.
  ScheduleKey(key, sizeBits);
  if (startVector != nullptr) {
    std::copy_n(startVector, kBlockBytes, startVector_.begin());
  } else {
    EncipherBlock(StartVectorBase.data(), startVector_.data());
  }
  RestartChain();
}

void TDCP_blockcipher64::Wipe() {
  SecureFill(startVector_.data(), startVector_.size(), 0xFF);
  SecureFill(chainVector_.data(), chainVector_.size(), 0xFF);
  TDCP_blockcipher::Wipe();
}

void TDCP_blockcipher64::RestartChain() {
  RequireKeyed();
  chainVector_ = startVector_;
}

void TDCP_blockcipher64::SetStartVector(const std::uint8_t* vector) {
  RequireKeyed();
  std::copy_n(vector, kBlockBytes, startVector_.begin());
  RestartChain();
}

void TDCP_blockcipher64::GetChainVector(std::uint8_t* vector) const {
  RequireKeyed();
  std::copy(chainVector_.begin(), chainVector_.end(), vector);
}

void TDCP_blockcipher64::DecipherBlockGroup(const std::uint8_t* in, std::uint8_t* out) const {
  for (std::size_t i = 0; i < kGroupBlocks * kBlockBytes; i += kBlockBytes) {
    DecipherBlock(in + i, out + i);
  }
}

void TDCP_blockcipher64::EncipherBlocks(const std::uint8_t* in, std::uint8_t* out,
                                        std::size_t blocks) const {
  for (std::size_t i = 0; i < blocks * kBlockBytes; i += kBlockBytes) {
    EncipherBlock(in + i, out + i);
  }
}

void TDCP_blockcipher64::EncipherCbcBlocks(const std::uint8_t* in, std::uint8_t* out,
                                           std::size_t blocks, Block& chain) const {
  for (std::size_t i = 0; i < blocks * kBlockBytes; i += kBlockBytes) {
    // Reads the whole input block before out is written, which is what lets both be one buffer.
    for (std::size_t j = 0; j < kBlockBytes; ++j) chain[j] ^= in[i + j];
    EncipherBlock(chain.data(), chain.data());
    std::copy(chain.begin(), chain.end(), out + i);
  }
}

}  // namespace olvin
