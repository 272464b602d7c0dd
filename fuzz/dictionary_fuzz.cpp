// Arbitrary bytes as the dictionary's text. The list must hold exactly the lines of the text by
// the dictionary's rules; a lookup of one of its own lines finds that line or an earlier one equal
// to it ignoring case; a lookup of any other text finds an equal line or, when none is, nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/dictionary_list.h"
#include "platform/text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The lines by the rules themselves, written plainly: the text ends at a NUL; CR LF, LF and CR
// each end a line; a break at the very end starts no further line.
std::vector<std::string_view> ExpectedLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The first line equal to text ignoring case, found by reading every line; -1 when none is.
std::ptrdiff_t FirstEqual(const std::vector<std::string_view>& lines, std::string_view text) {
  const auto found = std::ranges::find_if(
      lines, [text](std::string_view line) { return olvin::EqualIgnoringCase(line, text); });
  return found == lines.end() ? -1 : found - lines.begin();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  olvin::DictionaryList list;
  list.LoadFromText(text);

  const std::vector<std::string_view> lines = ExpectedLines(text);
  Require(list.LineCount() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) Require(list.Line(i) == lines[i]);
  Require(list.Line(lines.size()).empty());

  // The first, the last and a few between: enough to meet every length bucket in time.
  std::vector<std::size_t> own;
  const std::size_t step = std::max<std::size_t>(1, lines.size() / 8);
  for (std::size_t i = 0; i < lines.size(); i += step) own.push_back(i);
  if (!lines.empty()) own.push_back(lines.size() - 1);
  for (const std::size_t i : own) {
    const std::ptrdiff_t found = list.FindLine(lines[i]);
    Require(found >= 0 && static_cast<std::size_t>(found) <= i);
    Require(found == FirstEqual(lines, lines[i]));
  }

  // Any other text: the second half of the input, NULs and line breaks included.
  const std::string_view other = text.substr(size / 2);
  Require(list.FindLine(other) == FirstEqual(lines, other));
  return 0;
}
