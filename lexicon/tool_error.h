// A failure of olvin-data: the message names the file, and the line where there is one.
#pragma once

#include <stdexcept>

namespace olvin {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace olvin
