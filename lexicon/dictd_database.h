// A dictd database read whole: its index and the text of its ".dict" or ".dict.dz" file, checked
// against each other.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/dictd_index.h"
#include "lexicon/dictzip.h"

namespace olvin {

struct DictdArticle {
  std::string_view headword;  // as the index writes it (UTF-8)
  std::string_view text;      // the article in the dict text
};

class DictdDatabase {
 public:
  // base is the path without ".index": "/usr/share/dictd/gcide". The text is base.dict.dz when
  // that exists, else base.dict. Throws ToolError naming the file (and the index line) for a
  // malformed index, a broken gzip stream, an entry whose offset and length run past the end of
  // the text, and an index whose entries together cover more than 16 times the text and 16 MiB
  // (GCIDE's covers it four times).
  explicit DictdDatabase(const std::filesystem::path& base);
  // The same from bytes in memory, named as files in messages; a gzip text may inflate to
  // maxTextBytes at most.
  DictdDatabase(std::string indexText, const std::string& indexName, std::string dictBytes,
                const std::string& dictName, std::size_t maxTextBytes = MaxDictdTextBytes);
  // The articles point into the database's own strings.
  DictdDatabase(const DictdDatabase&) = delete;
  DictdDatabase& operator=(const DictdDatabase&) = delete;

  // The articles in index order, without the database's own notes (headwords "00-database-info",
  // "00-gcide-short", ...).
  const std::vector<DictdArticle>& Articles() const { return articles_; }

 private:
  void Load(std::string indexText, const std::string& indexName, std::string dictBytes,
            const std::string& dictName, std::size_t maxTextBytes);

  std::vector<DictdIndexEntry> index_;
  std::string text_;
  std::vector<DictdArticle> articles_;
};

// Whether a headword names one of the database's own notes rather than a word.
bool IsDatabaseNote(std::string_view headword);

}  // namespace olvin
