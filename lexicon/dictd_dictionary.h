// A dictd database made into plain dictionary entries: one entry per headword (ignoring case),
// its articles' senses numbered per part of speech as WordNet's are, then entries for the
// inflected forms of its one-word nouns, verbs and adjectives.
#pragma once

#include <cstddef>
#include <vector>

#include "lexicon/dictd_database.h"
#include "lexicon/known_words.h"
#include "lexicon/markup_cleaner.h"
#include "lexicon/plain_dictionary.h"

namespace olvin {

struct DictdFigures {
  std::size_t articles = 0;
  std::size_t unknownHeadwords = 0;  // articles left out: no word list knows the headword
  std::size_t otherArticles = 0;     // another word's article that the index names too
  std::size_t emptyArticles = 0;     // nothing left after cleaning (obsolete senses only, ...)
  std::size_t headwordEntries = 0;
  std::size_t formEntries = 0;
};

struct DictdDictionary {
  std::vector<PlainEntry> entries;  // in the order of their folded headwords
  DictdFigures figures;
};

// knownWords (lowercase; may be null for no filter): only headwords it holds are taken, and
// inflected forms are made only with it and only when it holds them, so no invented spelling gets
// an entry. Text is converted to Windows-1252.
DictdDictionary BuildDictdDictionary(const DictdDatabase& database, DictdMarkup markup,
                                     const KnownWords* knownWords);

}  // namespace olvin
