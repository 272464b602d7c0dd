#include "cipher/blowfish.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "cipher/blowfish_wide.h"
#include "cipher/byte_order.h"
#include "cipher/secure_fill.h"

namespace olvin {

TDCP_blowfish::TDCP_blowfish() {
  TDCP_blowfish::Wipe();
}

TDCP_blowfish::~TDCP_blowfish() {
  if (IsKeyed()) TDCP_blowfish::Wipe();
}

void TDCP_blowfish::Wipe() {
  SecureFill(sBoxes_.data(), sizeof(sBoxes_), 0xFF);
  SecureFill(pArray_.data(), sizeof(pArray_), 0xFF);
  TDCP_blockcipher64::Wipe();
}

inline std::uint32_t TDCP_blowfish::F(std::uint32_t x) const {
  return ((sBoxes_[0][x >> 24] + sBoxes_[1][(x >> 16) & 0xFF]) ^ sBoxes_[2][(x >> 8) & 0xFF]) +
         sBoxes_[3][x & 0xFF];
}

// Two rounds a step, so the halves trade places without a swap.
inline void TDCP_blowfish::Encipher(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  for (std::size_t i = 0; i < kRounds; i += 2) {
    l ^= pArray_[i];
    r ^= F(l);
    r ^= pArray_[i + 1];
    l ^= F(r);
  }
  left = r ^ pArray_[kRounds + 1];
  right = l ^ pArray_[kRounds];
}

inline void TDCP_blowfish::Decipher(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  for (std::size_t i = kRounds + 1; i > 1; i -= 2) {
    l ^= pArray_[i];
    r ^= F(l);
    r ^= pArray_[i - 1];
    l ^= F(r);
  }
  left = r ^ pArray_[0];
  right = l ^ pArray_[1];
}

void TDCP_blowfish::EncipherBlock(const std::uint8_t* in, std::uint8_t* out) const {
  RequireKeyed();
  std::uint32_t left = LoadBigEndian(in);
  std::uint32_t right = LoadBigEndian(in + 4);
  Encipher(left, right);
  StoreBigEndian(left, out);
  StoreBigEndian(right, out + 4);
}

void TDCP_blowfish::DecipherBlock(const std::uint8_t* in, std::uint8_t* out) const {
  RequireKeyed();
  std::uint32_t left = LoadBigEndian(in);
  std::uint32_t right = LoadBigEndian(in + 4);
  Decipher(left, right);
  StoreBigEndian(left, out);
  StoreBigEndian(right, out + 4);
}

bool TDCP_blowfish::UseWide() {
  switch (BlowfishWideChoice()) {
    case BlowfishWide::Never:
      return false;
    case BlowfishWide::Always:
      return CanDecipherBlowfishWide();
    case BlowfishWide::WhereFaster:
      return CanDecipherBlowfishWide() && WideIsFaster();
  }
  return false;
}

// The vector code is several times faster where the processor gathers quickly, and slower than
// four blocks at a time where gathers are slow (a system may slow them down to close a side
// channel), so the two are timed once, over a few groups under the initial tables.
bool TDCP_blowfish::WideIsFaster() {
  static const bool faster = [] {
    TDCP_blowfish timing;
    timing.pArray_ = kInitialPArray;
    timing.sBoxes_ = kInitialSBoxes;
    constexpr std::size_t kGroups = 32;
    std::array<std::uint8_t, kGroups * kGroupBlocks * kBlockBytes> blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<std::uint8_t>(i * 167);
    const auto fastest = [&](const auto& decipherGroup) {
      auto best = std::chrono::steady_clock::duration::max();
      for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t g = 0; g < kGroups; ++g) {
          std::uint8_t* group = blocks.data() + g * kGroupBlocks * kBlockBytes;
          decipherGroup(group);
        }
        best = std::min(best, std::chrono::steady_clock::now() - start);
      }
      return best;
    };
    // Four blocks at a time first: once the 512-bit units have run, the core may slow its clock
    // for a while, which would make the scalar code look slower than it is. The vector code
    // must win clearly, since it pays that slower clock whenever it runs.
    const auto scalar = fastest([&](std::uint8_t* group) {
      for (std::size_t b = 0; b < kGroupBlocks; b += 4) {
        timing.DecipherFourBlocks(group + b * kBlockBytes, group + b * kBlockBytes);
      }
    });
    const auto wide = fastest([&](std::uint8_t* group) {
      DecipherBlowfishWide(timing.pArray_.data(), timing.sBoxes_[0].data(), group, group);
    });
    return wide * 5 < scalar * 4;
  }();
  return faster;
}

// The blocks of a group are independent: the vector units take sixteen at a time where the
// processor has them; otherwise four at a time, interleaving their rounds to hide the latency of
// the S-box lookups.
void TDCP_blowfish::DecipherBlockGroup(const std::uint8_t* in, std::uint8_t* out) const {
  static_assert(kGroupBlocks == kWideBlocks && kGroupBlocks % 4 == 0);
  if (UseWide()) {
    DecipherBlowfishWide(pArray_.data(), sBoxes_[0].data(), in, out);
    return;
  }
  for (std::size_t b = 0; b < kGroupBlocks; b += 4) {
    DecipherFourBlocks(in + b * kBlockBytes, out + b * kBlockBytes);
  }
}

void TDCP_blowfish::DecipherFourBlocks(const std::uint8_t* in, std::uint8_t* out) const {
  constexpr std::size_t kGroupBlocks = 4;
  std::uint32_t l[kGroupBlocks];
  std::uint32_t r[kGroupBlocks];
  for (std::size_t b = 0; b < kGroupBlocks; ++b) {
    l[b] = LoadBigEndian(in + b * kBlockBytes);
    r[b] = LoadBigEndian(in + b * kBlockBytes + 4);
  }
  for (std::size_t i = kRounds + 1; i > 1; i -= 2) {
    for (std::size_t b = 0; b < kGroupBlocks; ++b) {
      l[b] ^= pArray_[i];
      r[b] ^= F(l[b]);
    }
    for (std::size_t b = 0; b < kGroupBlocks; ++b) {
      r[b] ^= pArray_[i - 1];
      l[b] ^= F(r[b]);
    }
  }
  for (std::size_t b = 0; b < kGroupBlocks; ++b) {
    StoreBigEndian(r[b] ^ pArray_[0], out + b * kBlockBytes);
    StoreBigEndian(l[b] ^ pArray_[1], out + b * kBlockBytes + 4);
  }
}

// Four blocks at a time, as in DecipherFourBlocks.
void TDCP_blowfish::EncipherFourBlocks(const std::uint8_t* in, std::uint8_t* out) const {
  constexpr std::size_t kGroupBlocks = 4;
  std::uint32_t l[kGroupBlocks];
  std::uint32_t r[kGroupBlocks];
  for (std::size_t b = 0; b < kGroupBlocks; ++b) {
    l[b] = LoadBigEndian(in + b * kBlockBytes);
    r[b] = LoadBigEndian(in + b * kBlockBytes + 4);
  }
  for (std::size_t i = 0; i < kRounds; i += 2) {
    for (std::size_t b = 0; b < kGroupBlocks; ++b) {
      l[b] ^= pArray_[i];
      r[b] ^= F(l[b]);
    }
    for (std::size_t b = 0; b < kGroupBlocks; ++b) {
      r[b] ^= pArray_[i + 1];
      l[b] ^= F(r[b]);
    }
  }
  for (std::size_t b = 0; b < kGroupBlocks; ++b) {
    StoreBigEndian(r[b] ^ pArray_[kRounds + 1], out + b * kBlockBytes);
    StoreBigEndian(l[b] ^ pArray_[kRounds], out + b * kBlockBytes + 4);
  }
}

// Enciphering is deciphering with the P-array reversed, so the vector code serves both.
void TDCP_blowfish::EncipherBlocks(const std::uint8_t* in, std::uint8_t* out,
                                   std::size_t blocks) const {
  std::size_t b = 0;
  if (blocks >= kWideBlocks && UseWide()) {
    PArray reversed;
    std::reverse_copy(pArray_.begin(), pArray_.end(), reversed.begin());
    for (; b + kWideBlocks <= blocks; b += kWideBlocks) {
      DecipherBlowfishWide(reversed.data(), sBoxes_[0].data(), in + b * kBlockBytes,
                           out + b * kBlockBytes);
    }
    SecureFill(reversed.data(), sizeof(reversed), 0xFF);  // key material, like the P-array
  }
  constexpr std::size_t kTogether = 4;
  for (; b + kTogether <= blocks; b += kTogether) {
    EncipherFourBlocks(in + b * kBlockBytes, out + b * kBlockBytes);
  }
  for (; b < blocks; ++b) EncipherBlock(in + b * kBlockBytes, out + b * kBlockBytes);
}

void TDCP_blowfish::EncipherCbcBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                                      Block& chain) const {
  std::uint32_t left = LoadBigEndian(chain.data());
  std::uint32_t right = LoadBigEndian(chain.data() + 4);
  for (std::size_t i = 0; i < blocks * kBlockBytes; i += kBlockBytes) {
    left ^= LoadBigEndian(in + i);
    right ^= LoadBigEndian(in + i + 4);
    Encipher(left, right);
    StoreBigEndian(left, out + i);
    StoreBigEndian(right, out + i + 4);
  }
  StoreBigEndian(left, chain.data());
  StoreBigEndian(right, chain.data() + 4);
}

void TDCP_blowfish::ScheduleKey(const std::uint8_t* key, std::uint32_t sizeBits) {
  pArray_ = kInitialPArray;
  sBoxes_ = kInitialSBoxes;
  const std::size_t keyBytes = sizeBits / 8;
  std::size_t next = 0;
  for (std::uint32_t& entry : pArray_) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      word = word << 8 | key[next];
      next = (next + 1) % keyBytes;
    }
    entry ^= word;
  }
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  for (std::size_t i = 0; i < pArray_.size(); i += 2) {
    Encipher(left, right);
    pArray_[i] = left;
    pArray_[i + 1] = right;
  }
  for (auto& box : sBoxes_) {
    for (std::size_t i = 0; i < box.size(); i += 2) {
      Encipher(left, right);
      box[i] = left;
      box[i + 1] = right;
    }
  }
}

}  // namespace olvin
