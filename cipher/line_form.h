// The line encoding, whatever routine transforms the bytes: a line's ciphertext as Base64 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/base64.h"

namespace olvin {

// transform(bytes, count) works in place on the line's bytes.
template <typename Transform>
std::string EncodeLineWith(std::string_view line, Transform transform) {
  std::string cipherText(line);
  transform(reinterpret_cast<std::uint8_t*>(cipherText.data()),
            static_cast<std::uint32_t>(cipherText.size()));
  return EncodeBase64(cipherText);
}

template <typename Transform>
std::string DecodeLineWith(std::string_view text, Transform transform) {
  std::string bytes = DecodeBase64(text);
  transform(reinterpret_cast<std::uint8_t*>(bytes.data()),
            static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace olvin
