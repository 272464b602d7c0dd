// The five chaining modes of a 64-bit block cipher; their contract is in blockcipher64.h.
#include <algorithm>
#include <cstring>

#include "cipher/blockcipher64.h"

namespace olvin {
namespace {

constexpr std::size_t kBlock = TDCP_blockcipher64::kBlockBytes;

// out = a XOR b over one block, as one 64-bit word; out may be a or b.
void XorBlock(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out) {
  std::uint64_t x;
  std::uint64_t y;
  std::memcpy(&x, a, kBlock);
  std::memcpy(&y, b, kBlock);
  x ^= y;
  std::memcpy(out, &x, kBlock);
}

void XorBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = a[i] ^ b[i];
}

void IncrementBigEndian(TDCP_blockcipher64::Block& counter) {
  for (auto byte = counter.rbegin(); byte != counter.rend(); ++byte) {
    if (++*byte != 0) break;
  }
}

}  // namespace

void TDCP_blockcipher64::EncipherCbc(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  RequireKeyed();
  const std::size_t whole = count - count % kBlock;
  EncipherCbcBlocks(in, out, whole / kBlock, chainVector_);
  CbcTail(in + whole, out + whole, count - whole);
}

void TDCP_blockcipher64::DecipherCbc(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  RequireKeyed();
  const std::size_t whole = count - count % kBlock;
  constexpr std::size_t kGroupBytes = kGroupBlocks * kBlock;
  std::size_t i = 0;
  // Blocks decipher independently, so a group of them can overlap in the algorithm; the
  // ciphertext is kept aside because out may be in.
  std::uint8_t cipherText[kGroupBytes + kBlock];
  std::memcpy(cipherText, chainVector_.data(), kBlock);
  for (; i + kGroupBytes <= whole; i += kGroupBytes) {
    std::memcpy(cipherText + kBlock, in + i, kGroupBytes);
    DecipherBlockGroup(cipherText + kBlock, out + i);
    for (std::size_t j = 0; j < kGroupBytes; j += kBlock) {
      XorBlock(out + i + j, cipherText + j, out + i + j);
    }
    std::memcpy(cipherText, cipherText + kGroupBytes, kBlock);
  }
  for (; i < whole; i += kBlock) {
    std::memcpy(cipherText + kBlock, in + i, kBlock);
    DecipherBlock(cipherText + kBlock, out + i);
    XorBlock(out + i, cipherText, out + i);
    std::memcpy(cipherText, cipherText + kBlock, kBlock);
  }
  std::memcpy(chainVector_.data(), cipherText, kBlock);
  CbcTail(in + whole, out + whole, count - whole);
}

// A tail too short for a block is XORed with the next encipherment of the chain.
void TDCP_blockcipher64::CbcTail(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  if (count == 0) return;
  EncipherBlock(chainVector_.data(), chainVector_.data());
  XorBytes(in, chainVector_.data(), out, count);
}

void TDCP_blockcipher64::EncipherCfb8(const std::uint8_t* in, std::uint8_t* out,
                                      std::uint32_t count) {
  KeyedCfb8(in, out, count, false);
}

void TDCP_blockcipher64::DecipherCfb8(const std::uint8_t* in, std::uint8_t* out,
                                      std::uint32_t count) {
  KeyedCfb8(in, out, count, true);
}

// The register shifts left by one byte and takes in the ciphertext byte, which is read before
// the output is written so that out may be in.
void TDCP_blockcipher64::KeyedCfb8(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count,
                                   bool decipher) {
  RequireKeyed();
  if (decipher) {
    DecipherCfb8Batched(in, out, count);
    return;
  }
  Block keystream;
  for (std::size_t i = 0; i < count; ++i) {
    EncipherBlock(chainVector_.data(), keystream.data());
    const std::uint8_t input = in[i];
    const std::uint8_t output = input ^ keystream[0];
    out[i] = output;
    std::copy(chainVector_.begin() + 1, chainVector_.end(), chainVector_.begin());
    chainVector_.back() = decipher ? input : output;
  }
}

// Deciphering, each shift register is eight bytes of the chain and the ciphertext, all known
// beforehand, so the block encipherments are independent and can overlap.
void TDCP_blockcipher64::DecipherCfb8Batched(const std::uint8_t* in, std::uint8_t* out,
                                             std::uint32_t count) {
  constexpr std::size_t kBatch = 256;
  std::array<std::uint8_t, kBlockBytes + kBatch> window;  // the chain, then the ciphertext
  std::array<std::uint8_t, kBatch * kBlockBytes> registers;
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min<std::size_t>(kBatch, count - done);
    std::copy(chainVector_.begin(), chainVector_.end(), window.begin());
    std::copy(in + done, in + done + n, window.begin() + kBlockBytes);
    for (std::size_t i = 0; i < n; ++i) {
      std::copy_n(window.begin() + i, kBlockBytes, registers.begin() + i * kBlockBytes);
    }
    EncipherBlocks(registers.data(), registers.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      out[done + i] = window[kBlockBytes + i] ^ registers[i * kBlockBytes];
    }
    std::copy_n(window.begin() + n, kBlockBytes, chainVector_.begin());
    done += n;
  }
}

void TDCP_blockcipher64::EncipherCfbBlock(const std::uint8_t* in, std::uint8_t* out,
                                          std::uint32_t count) {
  KeyedCfbBlock(in, out, count, false);
}

void TDCP_blockcipher64::DecipherCfbBlock(const std::uint8_t* in, std::uint8_t* out,
                                          std::uint32_t count) {
  KeyedCfbBlock(in, out, count, true);
}

void TDCP_blockcipher64::KeyedCfbBlock(const std::uint8_t* in, std::uint8_t* out,
                                       std::uint32_t count, bool decipher) {
  RequireKeyed();
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t n = std::min<std::size_t>(kBlock, count - done);
    Block keystream;
    EncipherBlock(chainVector_.data(), keystream.data());
    for (std::size_t j = 0; j < n; ++j) {
      const std::uint8_t input = in[done + j];
      const std::uint8_t output = input ^ keystream[j];
      out[done + j] = output;
      keystream[j] = decipher ? input : output;
    }
    chainVector_ = keystream;
  }
}

void TDCP_blockcipher64::EncipherOfb(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  KeystreamMode(in, out, count, &TDCP_blockcipher64::NextOfbBlock);
}

void TDCP_blockcipher64::DecipherOfb(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  KeystreamMode(in, out, count, &TDCP_blockcipher64::NextOfbBlock);
}

void TDCP_blockcipher64::EncipherCtr(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  KeystreamMode(in, out, count, &TDCP_blockcipher64::NextCtrBlock);
}

void TDCP_blockcipher64::DecipherCtr(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  KeystreamMode(in, out, count, &TDCP_blockcipher64::NextCtrBlock);
}

// OFB and CTR XOR the data with a keystream that does not depend on it, so both directions agree.
void TDCP_blockcipher64::KeystreamMode(const std::uint8_t* in, std::uint8_t* out,
                                       std::uint32_t count,
                                       void (TDCP_blockcipher64::*next)(Block&)) {
  RequireKeyed();
  for (std::size_t done = 0; done < count; done += kBlock) {
    Block keystream;
    (this->*next)(keystream);
    XorBytes(in + done, keystream.data(), out + done, std::min<std::size_t>(kBlock, count - done));
  }
}

void TDCP_blockcipher64::NextOfbBlock(Block& keystream) {
  EncipherBlock(chainVector_.data(), chainVector_.data());
  keystream = chainVector_;
}

void TDCP_blockcipher64::NextCtrBlock(Block& keystream) {
  EncipherBlock(chainVector_.data(), keystream.data());
  IncrementBigEndian(chainVector_);
}

}  // namespace olvin
