// The program's one random generator. It is seeded once at start-up; tests inject their own draws.
#pragma once

#include <cstdint>

namespace olvin {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to n - 1; 0 when n is 0.
  virtual std::uint32_t Below(std::uint32_t n) = 0;
};

// A 32-bit linear congruential generator: cheap, and the same seed gives the same draws. Tests of
// the window derive from it to make a draw fail.
class ProgramRandom : public RandomSource {
 public:
  explicit ProgramRandom(std::uint32_t seed = 0) : state_(seed) {}
  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint32_t Below(std::uint32_t n) override;

 private:
  std::uint32_t state_;
};

// Milliseconds since midnight UTC, read from the system clock: the start-up seed.
std::uint32_t MillisecondsSinceMidnightUtc();

}  // namespace olvin
