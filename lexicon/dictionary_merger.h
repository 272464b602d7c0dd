// Merges plain dictionaries into one, each entry from the first source that has its headword
// (ignoring case), with a last line naming that source, and checks the result.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lexicon/known_words.h"
#include "lexicon/plain_dictionary.h"

namespace olvin {

struct LabelledSource {
  std::string label;  // short: "WordNet", "GCIDE"
  std::vector<PlainEntry> entries;
};

struct SourceFigures {
  std::string label;
  std::size_t offered = 0;  // entries in the source
  std::size_t taken = 0;    // entries of the merged dictionary from it
  std::size_t hidden = 0;   // headwords an earlier source has (or a duplicate in this one)
  std::size_t withoutDefinition = 0;  // left out: no definition line
  std::size_t lines = 0;              // definition lines taken, the label line included
};

// What the merged dictionary must hold; each figure counts violations and must be 0.
struct DictionaryCheck {
  std::size_t duplicateHeadwords = 0;        // equal ignoring case
  std::size_t linesEqualToAHeadword = 0;     // ignoring case: a lookup would land inside an entry
  std::size_t entriesWithoutDefinition = 0;  // beyond the label line
  std::size_t malformedLines = 0;            // empty headword, "~~~" or a line break inside a line
  bool Passed() const {
    return duplicateHeadwords == 0 && linesEqualToAHeadword == 0 && entriesWithoutDefinition == 0 &&
           malformedLines == 0;
  }
};

struct MergedDictionary {
  std::vector<PlainEntry> entries;  // in the order of their folded headwords
  std::vector<SourceFigures> sources;
  std::size_t accentedSpellings = 0;  // entries for a listed spelling with accents ("café")
  std::size_t changedLines = 0;       // definition lines given "- " so that they equal no headword
  DictionaryCheck check;
};

// The label line that ends every entry of a source.
std::string LabelLine(const std::string& label);

// Sources in order of precedence. A later source adds only headwords that no earlier one has: one
// entry reads as one dictionary. A definition line equal to a headword gets "- " before it; the
// result is then checked (MergedDictionary::check). A word of knownWords (may be null) written
// with accents, whose plain spelling has an entry and itself none, gets that entry under its own
// spelling, after a line naming the other.
MergedDictionary MergeDictionaries(std::vector<LabelledSource> sources,
                                   const KnownWords* knownWords = nullptr);

// Checks entries whose last line is a label line.
DictionaryCheck CheckLabelledDictionary(const std::vector<PlainEntry>& entries);

}  // namespace olvin
