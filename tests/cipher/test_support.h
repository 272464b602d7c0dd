// Helpers of the cipher tests: hex text for the vector tables, byte views, expected failures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace olvin::test {

inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

template <typename Bytes>
std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (auto byte : bytes) {
    const auto value = static_cast<std::uint8_t>(byte);
    hex += {kDigits[value >> 4], kDigits[value & 0xF]};
  }
  return hex;
}

inline std::uint8_t* BytesOf(std::string& text) {
  return reinterpret_cast<std::uint8_t*>(text.data());
}

inline const std::uint8_t* BytesOf(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Runs action and expects it to raise Exception with exactly message; label names the case.
template <typename Exception, typename Action>
void ExpectFailure(Action&& action, std::string_view message, std::string_view label = "") {
  try {
    action();
    ADD_FAILURE() << label << ": nothing raised, expected \"" << message << '"';
  } catch (const Exception& error) {
    EXPECT_EQ(error.what(), message) << label;
  }
}

}  // namespace olvin::test
