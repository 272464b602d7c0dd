/*
 * Computes SHA-1 digests of data that arrives in pieces. StartHash loads the initial chain,
 * HashBytes collects input in a block buffer and runs Compress whenever it fills, and FinishHash
 * adds the padding and bit length, writes the digest and wipes the state. HashBytes and FinishHash
 * throw EDCP_hash on an unstarted hash, so each message needs its own StartHash.
 */
#include "cipher/sha1.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "cipher/byte_order.h"
#include "cipher/dcp_exceptions.h"
#include "cipher/secure_fill.h"

namespace olvin {
namespace {

constexpr std::array<std::uint32_t, 5> kInitialChain = {0x67452301, 0xEFCDAB89, 0x98BADCFE,
                                                        0x10325476, 0xC3D2E1F0};
// The length sits in the last 8 bytes of the final block.
constexpr std::size_t kLengthOffset = 56;

// The round function and additive constant of each quarter of the 80 steps.
std::uint32_t RoundValue(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  switch (step / 20) {
    case 0:
      return ((b & c) | (~b & d)) + 0x5A827999;
    case 1:
      return (b ^ c ^ d) + 0x6ED9EBA1;
    case 2:
      return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    default:
      return (b ^ c ^ d) + 0xCA62C1D6;
  }
}

}  // namespace

std::unique_ptr<TDCP_hash> TDCP_sha1::Create() {
  return std::make_unique<TDCP_sha1>();
}

TDCP_sha1::~TDCP_sha1() {
  // FinishHash has already wiped a finished hash; one abandoned midway still holds message bytes
  // and chain.
  if (IsStarted()) TDCP_sha1::WipeHash();
}

void TDCP_sha1::StartHash() {
  // Drops any unfinished message, so its length and buffered bytes cannot leak into the new one.
  WipeHash();
  chain_ = kInitialChain;
  isStarted_ = true;
}

void TDCP_sha1::WipeHash() {
  lengthHigh_ = 0;
  lengthLow_ = 0;
  fill_ = 0;
  SecureFill(buffer_.data(), buffer_.size(), 0);
  SecureFill(chain_.data(), sizeof(chain_), 0);
  isStarted_ = false;
}

void TDCP_sha1::RequireStarted() const {
  if (!IsStarted()) throw EDCP_hash("Hash not initialized");
}

void TDCP_sha1::AddLength(std::uint32_t count) {
  // The 64-bit sum carries between the words: with lengthLow_ at 0xFFFFFFF8, one more byte makes
  // it 0 and raises lengthHigh_ by 1.
  const std::uint64_t bits =
      (std::uint64_t{lengthHigh_} << 32 | lengthLow_) + std::uint64_t{count} * 8;
  lengthHigh_ = static_cast<std::uint32_t>(bits >> 32);
  lengthLow_ = static_cast<std::uint32_t>(bits);
}

void TDCP_sha1::HashBytes(const std::uint8_t* bytes, std::uint32_t count) {
  RequireStarted();
  AddLength(count);
  while (count > 0) {
    const std::uint32_t taken = std::min<std::uint32_t>(count, kBlockSize - fill_);
    std::memcpy(buffer_.data() + fill_, bytes, taken);
    fill_ += taken;
    bytes += taken;
    count -= taken;
    // Compressing at once keeps fill_ below kBlockSize between calls, so FinishHash has room for
    // its 0x80 byte.
    if (fill_ == kBlockSize) {
      Compress();
      fill_ = 0;
    }
  }
}

void TDCP_sha1::FinishHash(std::uint8_t* digest) {
  RequireStarted();
  buffer_[fill_++] = 0x80;
  // The length needs the last 8 bytes. With 55 bytes buffered, fill_ is now 56 and one block
  // suffices; with 56 it is 57, so this block is zeroed to its end and compressed, and the length
  // goes into another.
  if (fill_ > kLengthOffset) {
    std::fill(buffer_.begin() + fill_, buffer_.end(), 0);
    Compress();
    fill_ = 0;
  }
  std::fill(buffer_.begin() + fill_, buffer_.begin() + kLengthOffset, 0);
  StoreBigEndian(lengthHigh_, buffer_.data() + kLengthOffset);
  StoreBigEndian(lengthLow_, buffer_.data() + kLengthOffset + 4);
  Compress();
  for (std::size_t i = 0; i < chain_.size(); ++i) StoreBigEndian(chain_[i], digest + 4 * i);
  WipeHash();
}

void TDCP_sha1::Compress() {
  std::array<std::uint32_t, 80> schedule;
  for (std::size_t i = 0; i < 16; ++i) schedule[i] = LoadBigEndian(buffer_.data() + 4 * i);
  for (std::size_t i = 16; i < schedule.size(); ++i) {
    schedule[i] =
        std::rotl(schedule[i - 3] ^ schedule[i - 8] ^ schedule[i - 14] ^ schedule[i - 16], 1);
  }
  // These are copies: chain_ must keep its old values until the additions after the last step.
  auto [a, b, c, d, e] = chain_;
  for (int step = 0; step < 80; ++step) {
    const std::uint32_t next = std::rotl(a, 5) + RoundValue(step, b, c, d) + e + schedule[step];
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = next;
  }
  chain_[0] += a;
  chain_[1] += b;
  chain_[2] += c;
  chain_[3] += d;
  chain_[4] += e;
}

bool TDCP_sha1::RunSelfTest() const {
  // FIPS 180-1, appendices A and B.
  struct Vector {
    std::string_view message;
    std::array<std::uint8_t, kDigestSize> digest;
  };
  static constexpr std::array<Vector, 2> kVectors = {{
      {"abc", {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
               0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D}},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       {0x84, 0x98, 0x3E, 0x44, 0x1C, 0x3B, 0xD2, 0x6E, 0xBA, 0xAE,
        0x4A, 0xA1, 0xF9, 0x51, 0x29, 0xE5, 0xE5, 0x46, 0x70, 0xF1}},
  }};
  for (const Vector& vector : kVectors) {
    // A local hash leaves a message in progress on this object untouched. The second vector's 56
    // bytes also exercise the extra padding block.
    TDCP_sha1 hash;
    hash.StartHash();
    hash.HashText(vector.message);
    std::array<std::uint8_t, kDigestSize> digest;
    hash.FinishHash(digest.data());
    if (digest != vector.digest) return false;
  }
  return true;
}

}  // namespace olvin
