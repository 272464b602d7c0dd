// A LineSequence over lines held in memory, for the row-building tests.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "knowledge/response_table.h"

namespace olvin {

class VectorLines final : public LineSequence {
 public:
  explicit VectorLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string_view Next() override { return AtEnd() ? std::string_view() : lines_[next_++]; }
  bool AtEnd() const override { return next_ == lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace olvin
