// Blowfish deciphering of many independent blocks at once in the processor's 512-bit vector
// units, where it has them: sixteen blocks a vector, the S-box lookups as gathers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace olvin {

// The blocks DecipherBlowfishWide takes at once.
inline constexpr std::size_t kWideBlocks = 64;

// Whether this processor and its system can run DecipherBlowfishWide, and it is allowed.
bool CanDecipherBlowfishWide();

// Allows the vector code (the default) or keeps Blowfish to its scalar code, so that tests can
// compare the two on a processor that has the vector units.
void AllowBlowfishWide(bool allowed);

// Deciphers kWideBlocks consecutive blocks without chaining; in and out may be the same buffer.
// p is the P-array (18 words) and s the four S-boxes back to back (1024 words). Only where
// CanDecipherBlowfishWide.
void DecipherBlowfishWide(const std::uint32_t* p, const std::uint32_t* s, const std::uint8_t* in,
                          std::uint8_t* out);

}  // namespace olvin
