/*
 * Loads a dictd index and its text into memory and pairs each headword with its slice of the text.
 * Both constructors end in Load, which parses the index, inflates the text if it is gzip, then
 * checks each entry before slicing. The articles are views into index_ and text_, so neither may
 * change once articles_ is filled. The first bad entry throws and no database is constructed.
 */
#include "lexicon/dictd_database.h"

#include "lexicon/dictzip.h"
#include "lexicon/input_file.h"
#include "lexicon/tool_error.h"

namespace olvin {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& base, const char* suffix) {
  // Appends to the whole path, so a dot in the base name survives: "a.b" gives "a.b.index".
  return std::filesystem::path(base.string() + suffix);
}

std::filesystem::path DictPath(const std::filesystem::path& base) {
  const auto zipped = WithSuffix(base, ".dict.dz");
  // With an error code, exists does not throw; a failed check falls back to ".dict".
  std::error_code ignored;
  return std::filesystem::exists(zipped, ignored) ? zipped : WithSuffix(base, ".dict");
}

// Headwords may share an article (GCIDE's index covers its text about four times over), but an
// index whose entries cover the text many times more would only make the cleaning take memory and
// time without end.
std::uint64_t CoverLimit(std::size_t textBytes) {
  // For 1 MiB of text this is 16 + 16 = 32 MiB.
  return std::uint64_t{16} * textBytes + (std::uint64_t{16} << 20);
}

}  // namespace

bool IsDatabaseNote(std::string_view headword) {
  return headword.size() > 3 && headword.substr(0, 3) == "00-" && headword[3] >= 'a' &&
         headword[3] <= 'z';
}

DictdDatabase::DictdDatabase(const std::filesystem::path& base) {
  const auto indexPath = WithSuffix(base, ".index");
  const auto dictPath = DictPath(base);
  std::string indexText = ReadInputFile(indexPath);
  Load(std::move(indexText), indexPath.string(), ReadInputFile(dictPath), dictPath.string(),
       MaxDictdTextBytes);
}

DictdDatabase::DictdDatabase(std::string indexText, const std::string& indexName,
                             std::string dictBytes, const std::string& dictName,
                             std::size_t maxTextBytes) {
  Load(std::move(indexText), indexName, std::move(dictBytes), dictName, maxTextBytes);
}

void DictdDatabase::Load(std::string indexText, const std::string& indexName, std::string dictBytes,
                         const std::string& dictName, std::size_t maxTextBytes) {
  index_ = ParseDictdIndex(indexText, indexName);
  text_ = IsGzip(dictBytes) ? InflateGzip(dictBytes, dictName, maxTextBytes) : std::move(dictBytes);
  std::uint64_t covered = 0;
  for (const DictdIndexEntry& entry : index_) {
    // Compares the length with the space left, because offset + length could wrap. With 100 bytes
    // of text, offset 90 and length 10 pass, while length 11 throws.
    if (entry.offset > text_.size() || entry.length > text_.size() - entry.offset) {
      throw ToolError(indexName + ":" + std::to_string(entry.line) + ": offset " +
                      std::to_string(entry.offset) + " and length " + std::to_string(entry.length) +
                      " run past the end of " + dictName + " (" + std::to_string(text_.size()) +
                      " bytes)");
    }
    covered += entry.length;
    if (covered > CoverLimit(text_.size())) {
      throw ToolError(indexName + ":" + std::to_string(entry.line) +
                      ": the entries so far cover more than " +
                      std::to_string(CoverLimit(text_.size())) + " bytes of " + dictName +
                      ", far more than its " + std::to_string(text_.size()));
    }
    // Notes are dropped only here, so their ranges are checked and counted like the others.
    if (IsDatabaseNote(entry.headword)) continue;
    articles_.push_back(
        {entry.headword, std::string_view(text_).substr(entry.offset, entry.length)});
  }
}

}  // namespace olvin
