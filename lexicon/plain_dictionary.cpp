/*
 * Splits dictionary text into entries, writes entries back as text, and gives the folded key by
 * which headwords are compared. The parser switches between expecting a headword and collecting
 * lines until "~~~". Aliases are written before the headword, so such text parses back with the
 * first alias as headword and the real one among the lines.
 */
#include "lexicon/plain_dictionary.h"

#include "lexicon/tool_error.h"
#include "platform/text.h"

namespace olvin {

namespace {

constexpr std::string_view EntryEnd = "~~~";
constexpr std::string_view LineEnd = "\r\n";

}  // namespace

std::vector<PlainEntry> ParsePlainDictionary(std::string_view text, const std::string& fileName) {
  std::vector<PlainEntry> entries;
  bool atHeadword = true;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++number;
    if (atHeadword) {
      entries.push_back({std::string(line), {}});
      atHeadword = false;
    } else if (line == EntryEnd) {
      atHeadword = true;
    } else {
      entries.back().lines.emplace_back(line);
    }
    // CR LF is stepped over as one line end, a lone CR or LF as one byte. Without a final line
    // end, start passes the size and the loop stops.
    start = end + ((text.substr(end, 2) == LineEnd) ? 2 : 1);
  }
  if (!atHeadword) {
    throw ToolError(fileName + ":" + std::to_string(number) +
                    ": the last entry has no \"~~~\" line");
  }
  return entries;
}

std::string WritePlainDictionary(const std::vector<PlainEntry>& entries) {
  std::string text;
  for (const PlainEntry& entry : entries) {
    for (const std::string& alias : entry.aliases) {
      text += alias;
      text += LineEnd;
    }
    text += entry.headword;
    text += LineEnd;
    for (const std::string& line : entry.lines) {
      text += line;
      text += LineEnd;
    }
    text += EntryEnd;
    text += LineEnd;
  }
  return text;
}

std::string FoldedKey(std::string_view headword) {
  std::string key(headword);
  for (char& c : key) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace olvin
