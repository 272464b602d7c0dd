// SHA-1 (FIPS 180-1): 160-bit digests, used here only to turn the passphrase into a key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cipher/dcp_hash.h"

namespace olvin {

class TDCP_sha1 : public TDCP_hash {
 public:
  static constexpr int kAlgorithmId = 2;
  static constexpr std::string_view kAlgorithmName = "SHA1";
  static constexpr int kHashBits = 160;
  static constexpr std::size_t kDigestSize = kHashBits / 8;

  static std::unique_ptr<TDCP_hash> Create();

  TDCP_sha1() = default;
  TDCP_sha1(const TDCP_sha1&) = delete;
  TDCP_sha1& operator=(const TDCP_sha1&) = delete;
  // A started hash holds message bytes: they are wiped first.
  ~TDCP_sha1() override;

  int AlgorithmId() const override { return kAlgorithmId; }
  std::string_view AlgorithmName() const override { return kAlgorithmName; }
  int HashBits() const override { return kHashBits; }
  bool RunSelfTest() const override;

  // Wipes, loads the initial chaining words and marks the hash started.
  void StartHash() override;
  // Pads, writes the 20 digest bytes and wipes, which leaves the hash unstarted.
  // Raises EDCP_hash "Hash not initialized" when the hash is not started.
  void FinishHash(std::uint8_t* digest) override;
  // Zeroes the length, the buffer and the chaining words; clears the started flag.
  void WipeHash() override;
  // Raises EDCP_hash "Hash not initialized" when the hash is not started.
  void HashBytes(const std::uint8_t* bytes, std::uint32_t count) override;

 private:
  static constexpr std::size_t kBlockSize = 64;

  void RequireStarted() const;
  void AddLength(std::uint32_t count);
  void Compress();

  std::uint32_t lengthHigh_ = 0;  // message length in bits, high word
  std::uint32_t lengthLow_ = 0;   // and low word
  std::uint32_t fill_ = 0;        // bytes waiting in buffer_
  std::array<std::uint32_t, 5> chain_{};
  std::array<std::uint8_t, kBlockSize> buffer_{};
};

}  // namespace olvin
