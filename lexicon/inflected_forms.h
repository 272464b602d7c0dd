// The inflected forms of a WordNet lemma: the irregular ones from the exception lists, and the
// regular ones for every kind of form that the lists do not give for that lemma and part of speech.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexicon/inflections.h"
#include "lexicon/known_words.h"
#include "lexicon/wordnet_reader.h"

namespace olvin {

struct InflectedForm {
  FormKind kind;
  std::string form;

  bool operator==(const InflectedForm&) const = default;
};

class InflectedForms {
 public:
  // knownWords (lowercase; may be null) lets in the forms of the detachment rules that it holds.
  InflectedForms(const WordNetDatabase& database, const KnownWords* knownWords);

  // Forms of lemma (of part pos), made from its written form. Nouns inflect their last word, verbs
  // their first ("looks up"); an exception listed for that word applies ("field mice"). Regular
  // plurals only for nouns with a sense that is not one individual ("Paris" has none) and without
  // a preposition ("theory of relativity"); regular comparisons only for short adjectives with an
  // antonym or an attribute (gradable ones). Then every known word that WordNet's detachment
  // rules take back to a one-word lemma ("amoebas" beside "amoebae", "abrupter").
  std::vector<InflectedForm> Of(PartOfSpeech pos, const IndexedLemma& lemma,
                                std::string_view written) const;

  // Exception-list forms whose base is no lemma of that part of speech, so no senses go with them.
  struct Unmatched {
    PartOfSpeech pos;
    InflectedForm form;
    std::string base;
  };
  const std::vector<Unmatched>& UnmatchedExceptions() const { return unmatched_; }

 private:
  void AddKnownForms(PartOfSpeech pos, const IndexedLemma& lemma, std::string_view written,
                     std::vector<InflectedForm>& forms) const;

  const WordNetDatabase& database_;
  const KnownWords* knownWords_;
  // Per part of speech: base -> its exception forms, in file order.
  std::array<std::unordered_map<std::string, std::vector<InflectedForm>>, PartsOfSpeech.size()>
      exceptions_;
  std::vector<Unmatched> unmatched_;
};

}  // namespace olvin
