#include "platform/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace olvin {
namespace {

TEST(RandomTest, DrawsFollowTheLinearCongruentialSequence) {
  // state' = state * 134775813 + 1; the draw is the high half of state' * n.
  ProgramRandom random(0);
  EXPECT_EQ(random.Below(100), 0u);                       // state 1
  EXPECT_EQ(random.Below(0x80000000u), 134775814u >> 1);  // state 134775814
  ProgramRandom wrapping(0xFFFFFFFFu);
  // 0xFFFFFFFF * 134775813 + 1 wraps to 0xF7F77BFC (mod 2^32).
  EXPECT_EQ(wrapping.Below(1000), static_cast<std::uint32_t>((0xF7F77BFCULL * 1000) >> 32));
}

TEST(RandomTest, BelowStaysInRangeAndZeroGivesZero) {
  ProgramRandom random(12345);
  for (std::uint32_t n : {1u, 2u, 7u, 25u, 500000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(random.Below(n), n) << "n = " << n;
  }
  EXPECT_EQ(random.Below(0), 0u);
}

TEST(RandomTest, SameSeedGivesSameDraws) {
  ProgramRandom a(86399999);
  ProgramRandom b(1);
  b.Seed(86399999);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Below(1000), b.Below(1000)) << "draw " << i;
}

TEST(RandomTest, SeedIsTheUtcTimeOfDayInMilliseconds) {
  // Bracketed by readings of the same clock, to the millisecond.
  const auto now = [] {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(sinceEpoch.count() % 86'400'000);
  };
  const std::uint32_t before = now();
  const std::uint32_t seed = MillisecondsSinceMidnightUtc();
  const std::uint32_t after = now();
  EXPECT_LT(seed, 86'400'000u);
  if (after >= before) {  // not across midnight
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
  }
}

}  // namespace
}  // namespace olvin
