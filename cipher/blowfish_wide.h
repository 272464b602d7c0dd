// Blowfish deciphering of many independent blocks at once in the processor's 512-bit vector
// units, where it has them: sixteen blocks a vector, the S-box lookups as gathers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace olvin {

// The blocks DecipherBlowfishWide takes at once.
inline constexpr std::size_t kWideBlocks = 64;

// Whether this processor and its system can run DecipherBlowfishWide.
bool CanDecipherBlowfishWide();

// When Blowfish uses the vector code: where it is the faster of the two here (the default; see
// TDCP_blowfish), wherever the processor can run it, or never. Tests choose each in turn, so
// that both codes are tested on a processor that has the vector units.
enum class BlowfishWide { WhereFaster, Always, Never };
void ChooseBlowfishWide(BlowfishWide choice);
BlowfishWide BlowfishWideChoice();

// Deciphers kWideBlocks consecutive blocks without chaining; in and out may be the same buffer.
// p is the P-array (18 words) and s the four S-boxes back to back (1024 words). Only where
// CanDecipherBlowfishWide.
void DecipherBlowfishWide(const std::uint32_t* p, const std::uint32_t* s, const std::uint8_t* in,
                          std::uint8_t* out);

}  // namespace olvin
