// The lines of a text cut the plain way, byte by byte, at CR LF, LF or a lone CR, with no line
// after a final break: what the dictionary list's split must agree with.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace olvin {

inline std::vector<std::string> PlainLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::exchange(line, {}));
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace olvin
