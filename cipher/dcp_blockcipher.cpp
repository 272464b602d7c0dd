#include <array>

#include "cipher/base64.h"
#include "cipher/dcp_cipher.h"
#include "cipher/dcp_exceptions.h"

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

std::uint8_t* BytesOf(std::string& text) {
  return reinterpret_cast<std::uint8_t*>(text.data());
}

}  // namespace

void TDCP_blockcipher::EncipherBytes(const std::uint8_t* in, std::uint8_t* out,
                                     std::uint32_t count) {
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
  std::string cipherText(line);
  EncipherCfb8(BytesOf(cipherText), BytesOf(cipherText),
               static_cast<std::uint32_t>(cipherText.size()));
  return EncodeBase64(cipherText);
}

std::string TDCP_blockcipher::DecodeLine(std::string_view line) {
  std::string bytes = DecodeBase64(line);
  DecipherCfb8(BytesOf(bytes), BytesOf(bytes), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

void TDCP_blockcipher::RequireKeyed() const {
  if (!IsKeyed()) throw EDCP_blockcipher("Cipher not initialized");
}

}  // namespace olvin
