// Blowfish: 64-bit blocks, keys of 8 to 448 bits, 16 rounds. A block's first byte is the most
// significant byte of its left half.
#pragma once

#include <array>
#include <cstdint>

#include "cipher/blockcipher64.h"

namespace olvin {

class TDCP_blowfish : public TDCP_blockcipher64 {
 public:
  static constexpr int kAlgorithmId = 5;
  static constexpr std::string_view kAlgorithmName = "Blowfish";
  static constexpr int kMaxKeyBits = 448;
  static constexpr std::size_t kRounds = 16;
  using SBoxes = std::array<std::array<std::uint32_t, 256>, 4>;
  using PArray = std::array<std::uint32_t, kRounds + 2>;

  // The initial tables: the hexadecimal fraction digits of pi, P-array first.
  static const PArray kInitialPArray;
  static const SBoxes kInitialSBoxes;

  TDCP_blowfish();
  // A keyed cipher is wiped before it is given up.
  ~TDCP_blowfish() override;

  int AlgorithmId() const override { return kAlgorithmId; }
  std::string_view AlgorithmName() const override { return kAlgorithmName; }
  int MaxKeyBits() const override { return kMaxKeyBits; }
  bool RunSelfTest() const override;

  // Fills the S-boxes and the P-array with 0xFF bytes, then wipes the vectors.
  void Wipe() override;
  // One block, no chaining; in and out may be the same 8 bytes. Need a keyed cipher.
  void EncipherBlock(const std::uint8_t* in, std::uint8_t* out) const override;
  void DecipherBlock(const std::uint8_t* in, std::uint8_t* out) const override;

  // The key schedule, for inspection.
  const SBoxes& SBox() const { return sBoxes_; }
  const PArray& P() const { return pArray_; }

 protected:
  // The standard schedule over the first sizeBits / 8 key bytes, taken cyclically.
  void ScheduleKey(const std::uint8_t* key, std::uint32_t sizeBits) override;
  void DecipherBlockGroup(const std::uint8_t* in, std::uint8_t* out) const override;
  void EncipherBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const override;
  void EncipherCbcBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                         Block& chain) const override;

 private:
  std::uint32_t F(std::uint32_t x) const;
  void Encipher(std::uint32_t& left, std::uint32_t& right) const;
  void Decipher(std::uint32_t& left, std::uint32_t& right) const;
  void DecipherFourBlocks(const std::uint8_t* in, std::uint8_t* out) const;
  static bool UseWide();
  static bool WideIsFaster();
  void EncipherFourBlocks(const std::uint8_t* in, std::uint8_t* out) const;

  SBoxes sBoxes_;
  PArray pArray_;
};

}  // namespace olvin
