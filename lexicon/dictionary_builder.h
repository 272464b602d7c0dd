// Builds the plain dictionary text (the data2.txt form) from a WordNet database: one entry for
// every lemma, then entries for inflected forms, in headword order, every line ended with CR LF.
#pragma once

#include <cstddef>
#include <string>

#include "lexicon/inflected_forms.h"
#include "lexicon/wordnet_reader.h"

namespace olvin {

struct DictionaryFigures {
  std::size_t entries = 0;
  std::size_t lemmaEntries = 0;         // headed by a WordNet lemma
  std::size_t formEntries = 0;          // headed by an inflected form that is no lemma
  std::size_t formsInLemmaEntries = 0;  // form sections merged into a lemma's entry
  std::size_t senseLines = 0;           // the numbered lines of the lemma entries' own senses
  std::size_t definitionLines = 0;      // every line between a headword and its "~~~"
  std::size_t unmatchedExceptions = 0;  // listed forms whose base is no lemma: label line only
};

struct BuiltDictionary {
  std::string text;
  DictionaryFigures figures;
};

// Entry layout: the headword (the lemma as WordNet writes its most frequent sense: "Paris"), one
// line per sense ("n. 1. <gloss>", numbered per part of speech, nouns, verbs, adjectives, adverbs),
// then one section per inflected form that has this headword: "plural of mouse" and the base's
// senses of that part of speech (only the label when WordNet has no such lemma). Headwords that
// differ only in case share one entry, since lookups ignore case; a form that is also a lemma is
// merged into the lemma's entry. A definition line that would equal some headword (ignoring case)
// gets "- " before it, so a lookup finds the headword.
// knownWords (lowercase, may be null): the words a form made by WordNet's detachment rules must be
// among to get an entry (see InflectedForms).
BuiltDictionary BuildDictionary(const WordNetDatabase& database,
                                const KnownWords* knownWords = nullptr);

}  // namespace olvin
