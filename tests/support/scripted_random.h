// A RandomSource that returns given draws in order and checks the bound each was asked with.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/random.h"

namespace olvin::testing {

struct Draw {
  std::uint32_t below;  // the n the draw must be asked with
  std::uint32_t value;
};

class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<Draw> draws = {}) : draws_(std::move(draws)) {}
  ~ScriptedRandom() override { EXPECT_EQ(next_, draws_.size()) << "scripted draws left unused"; }

  std::uint32_t Below(std::uint32_t n) override {
    if (next_ == draws_.size()) {
      ADD_FAILURE() << "unexpected draw below " << n;
      return 0;
    }
    const Draw draw = draws_[next_++];
    EXPECT_EQ(n, draw.below) << "draw " << next_ << " asked with the wrong bound";
    return draw.value;
  }

 private:
  std::vector<Draw> draws_;
  std::size_t next_ = 0;
};

}  // namespace olvin::testing
