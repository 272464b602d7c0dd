/*
 * Routes the general byte and line calls of a block cipher to its chaining modes. EncipherBytes
 * and DecipherBytes pick a routine from a table by CipherMode, while the line calls go straight to
 * CFB-8. The table's pointers name virtual methods, so a call through them reaches the derived
 * cipher's override.
 */
#include <array>

#include "cipher/dcp_cipher.h"
#include "cipher/dcp_exceptions.h"
#include "cipher/line_form.h"

namespace olvin {
namespace {

using ModeRoutine = void (TDCP_blockcipher::*)(const std::uint8_t*, std::uint8_t*, std::uint32_t);

struct ModeRoutines {
  ModeRoutine encipher;
  ModeRoutine decipher;
};

// Indexed by TDCP_ciphermode.
constexpr std::array<ModeRoutines, 5> kModeRoutines = {{
    {&TDCP_blockcipher::EncipherCbc, &TDCP_blockcipher::DecipherCbc},
    {&TDCP_blockcipher::EncipherCfb8, &TDCP_blockcipher::DecipherCfb8},
    {&TDCP_blockcipher::EncipherCfbBlock, &TDCP_blockcipher::DecipherCfbBlock},
    {&TDCP_blockcipher::EncipherOfb, &TDCP_blockcipher::DecipherOfb},
    {&TDCP_blockcipher::EncipherCtr, &TDCP_blockcipher::DecipherCtr},
}};

}  // namespace

void TDCP_blockcipher::EncipherBytes(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  // The mode's type can hold values past cmCTR, and those would index beyond the table.
  if (CipherMode() < kModeRoutines.size()) {
    (this->*kModeRoutines[CipherMode()].encipher)(in, out, count);
  }
}

void TDCP_blockcipher::DecipherBytes(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
  if (CipherMode() < kModeRoutines.size()) {
    (this->*kModeRoutines[CipherMode()].decipher)(in, out, count);
  }
}

std::string TDCP_blockcipher::EncodeLine(std::string_view line) {
  // CFB-8 works byte by byte, so a line of any length keeps its length and needs no padding.
  return EncodeLineWith(line, [this](std::uint8_t* bytes, std::uint32_t count) {
    EncipherCfb8(bytes, bytes, count);
  });
}

std::string TDCP_blockcipher::DecodeLine(std::string_view line) {
  return DecodeLineWith(line, [this](std::uint8_t* bytes, std::uint32_t count) {
    DecipherCfb8(bytes, bytes, count);
  });
}

void TDCP_blockcipher::RequireKeyed() const {
  if (!IsKeyed()) throw EDCP_blockcipher("Cipher not initialized");
}

}  // namespace olvin
