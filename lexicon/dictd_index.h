// The index of a dictd database: one line per headword, "headword TAB offset TAB length", the two
// numbers written in dictd's own base-64 digits (A-Z a-z 0-9 + /, most significant first).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvin {

struct DictdIndexEntry {
  std::string headword;
  std::uint64_t offset;
  std::uint64_t length;
  std::size_t line;  // 1-based, for messages
};

// The value of dictd digits; nothing for an empty text, a character that is no digit, or a value
// past 2^48 (no dictionary file is that large, and the sum of two stays far from overflow).
std::optional<std::uint64_t> DecodeDictdNumber(std::string_view digits);

// Every line of the index, in file order; the lines need not be sorted. A fourth field (the
// headword as first written) is allowed and ignored; a CR before the LF is allowed. Throws
// ToolError "<fileName>:<line>: <problem>" for a line without the three fields, with an empty
// headword or one holding a NUL byte, or with a number that is no number.
std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view text, const std::string& fileName);

}  // namespace olvin
