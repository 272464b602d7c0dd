/*
 * Parses a dictd index, one entry per line, into headword, offset and length. ParseDictdIndex cuts
 * the text into lines and numbers them from 1, ParseLine splits and checks the fields, and
 * DecodeDictdNumber reads the base-64 numbers. The first malformed line throws with its file name
 * and number, so a partial index is never returned.
 */
#include "lexicon/dictd_index.h"

#include "lexicon/tool_error.h"

namespace olvin {

namespace {

constexpr std::uint64_t LargestNumber = std::uint64_t{1} << 48;

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  // What follows the last tab is a field even when empty, so a line without tabs gives one field.
  fields.push_back(line.substr(start));
  return fields;
}

DictdIndexEntry ParseLine(std::string_view line, std::size_t number, const std::string& fileName) {
  const auto fail = [&](const std::string& problem) -> void {
    throw ToolError(fileName + ":" + std::to_string(number) + ": " + problem);
  };
  const auto fields = SplitTabs(line);
  // A fourth field is accepted but not read.
  if (fields.size() < 3 || fields.size() > 4) {
    fail("expected headword, offset and length separated by tabs");
  }
  if (fields[0].empty()) fail("empty headword");
  if (fields[0].find('\0') != std::string_view::npos) fail("NUL byte in the headword");
  const auto number_of = [&](std::string_view digits, const char* what) {
    const auto value = DecodeDictdNumber(digits);
    if (!value)
      fail(std::string(what) + " \"" + std::string(digits.substr(0, 20)) +
           "\" is not a number in dictd's digits");
    return *value;
  };
  return {std::string(fields[0]), number_of(fields[1], "offset"), number_of(fields[2], "length"),
          number};
}

}  // namespace

std::optional<std::uint64_t> DecodeDictdNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit < 0) return std::nullopt;
    // The most significant digit comes first: "BA" gives 1 * 64 + 0 = 64.
    value = value * 64 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so value is at most 2^48 before the next multiplication and cannot
    // overflow 64 bits.
    if (value > LargestNumber) return std::nullopt;
  }
  return value;
}

std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view text, const std::string& fileName) {
  std::vector<DictdIndexEntry> entries;
  std::size_t start = 0;
  for (std::size_t number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.push_back(ParseLine(line, number, fileName));
    // A final line feed puts start at text.size() and ends the loop; an empty line before that
    // reaches ParseLine and throws.
    start = end + 1;
  }
  return entries;
}

}  // namespace olvin
