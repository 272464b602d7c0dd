// A block cipher over 8-byte blocks: its start vector, its running chain vector and the five
// chaining modes, written against EncipherBlock and DecipherBlock of the algorithm beneath.
//
// Every mode routine raises EDCP_blockcipher "Cipher not initialized" on an unkeyed cipher before
// it touches a byte, even for a count of 0. In and out may be the same buffer. The chain vector
// runs on from one call to the next, so data may be given in pieces:
// - CBC: the chain is the last ciphertext block. A tail of r < 8 bytes is XORed with the first r
//   bytes of E(chain), which becomes the chain; pieces of whole blocks equal one call.
// - CFB-8: the chain is the shift register; one block encipherment per byte.
// - CFB over whole blocks, OFB and CTR (the chain is the big-endian block counter, which wraps at
//   2^64): a tail of r bytes uses the first r bytes of the next output block, and a later call
//   starts with a fresh block. In CFB the chain then holds that block with the r ciphertext bytes
//   in front.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cipher/dcp_cipher.h"

namespace olvin {

class TDCP_blockcipher64 : public TDCP_blockcipher {
 public:
  static constexpr int kBlockBits = 64;
  static constexpr std::size_t kBlockBytes = 8;
  using Block = std::array<std::uint8_t, kBlockBytes>;

  TDCP_blockcipher64();
  ~TDCP_blockcipher64() override;

  int BlockBits() const override { return kBlockBits; }

  // After the base keying: schedules the key, takes the given start vector or enciphers
  // StartVectorBase into it, and restarts the chain.
  void SetKey(const std::uint8_t* key, std::uint32_t sizeBits,
              const std::uint8_t* startVector) override;
  // Fills both vectors with 0xFF bytes and clears the keyed flag.
  void Wipe() override;
  // The chain returns to the start vector. Needs a keyed cipher, as do the two below.
  void RestartChain() override;
  // Copies 8 bytes into the start vector and restarts the chain.
  void SetStartVector(const std::uint8_t* vector) override;
  // Copies the chain vector's 8 bytes out.
  void GetChainVector(std::uint8_t* vector) const override;

  void EncipherCbc(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherCbc(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void EncipherCfb8(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherCfb8(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void EncipherCfbBlock(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherCfbBlock(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void EncipherOfb(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherOfb(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void EncipherCtr(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherCtr(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;

  // The raw vectors, for inspection; they need no key and change nothing.
  const Block& StartVector() const { return startVector_; }
  const Block& ChainVector() const { return chainVector_; }

 protected:
  // How many blocks DecipherBlockGroup takes at once: enough for the widest vector code.
  static constexpr std::size_t kGroupBlocks = 64;
  // Deciphers kGroupBlocks consecutive blocks without chaining (in and out may be the same
  // buffer). An algorithm that can overlap independent blocks overrides it for speed.
  virtual void DecipherBlockGroup(const std::uint8_t* in, std::uint8_t* out) const;
  // Enciphers blocks independent blocks without chaining (in and out may be the same buffer). An
  // algorithm that can overlap independent blocks overrides it for speed.
  virtual void EncipherBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const;
  // Enciphers whole blocks in CBC from chain, which ends as the last ciphertext block (in and out
  // may be the same buffer). An algorithm overrides it to keep the chain in registers.
  virtual void EncipherCbcBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                                 Block& chain) const;

 private:
  void KeyedCfbBlock(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count, bool decipher);
  void KeyedCfb8(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count, bool decipher);
  void DecipherCfb8Batched(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count);
  void CbcTail(const std::uint8_t* in, std::uint8_t* out, std::size_t count);
  void KeystreamMode(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count,
                     void (TDCP_blockcipher64::*next)(Block&));
  void NextOfbBlock(Block& keystream);
  void NextCtrBlock(Block& keystream);

  Block startVector_;
  Block chainVector_;
};

}  // namespace olvin
