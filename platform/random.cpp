/*
 * Draws numbers by stepping a 32-bit state, which wraps modulo 2^32, and reads a seed from the
 * clock.
 */
#include "platform/random.h"

#include <chrono>

namespace olvin {

std::uint32_t ProgramRandom::Below(std::uint32_t n) {
  state_ = state_ * 134775813u + 1u;
  // Scales the state to the range through its high bits: state 0x80000000 with n = 10 gives 5.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;
  const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(sinceEpoch.count() % MillisecondsPerDay);
}

}  // namespace olvin
