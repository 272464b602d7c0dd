// Text in double quotes, as the tool's reports name triggers, words and inputs.
#pragma once

#include <string>
#include <string_view>

namespace olvin {

inline std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

}  // namespace olvin
