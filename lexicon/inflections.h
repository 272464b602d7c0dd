// The kinds of inflected form and the regular English spelling rules that make them from one
// lowercase word. Irregular forms come from WordNet's exception lists instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexicon/wordnet_reader.h"

namespace olvin {

enum class FormKind : std::uint8_t {
  Plural,
  ThirdPerson,
  PastRegular,    // -ed: both the past tense and the past participle
  PastIrregular,  // an irregular past form, which may be either
  PresentParticiple,
  Comparative,
  Superlative,
  OtherForm,  // an exception-list form that fits none of the kinds above
  Adverb,     // "abrasively" from the adjective
  Quality,    // "drollness" from the adjective
};

// "plural of", "past tense of", ...: the words that come before the base in a form's entry.
std::string_view FormLabel(FormKind kind);

// The kind of an exception-list form of the given part of speech, judged by its ending (for a
// verb phrase, by its first word).
FormKind ClassifyExceptionForm(PartOfSpeech pos, std::string_view form);

// The regular form of one lowercase word (a-z only); nothing for other words and for kinds that
// have no regular rule. Only monosyllables ending consonant-vowel-consonant double the consonant:
// longer words that double ("admitted") are in the exception lists.
std::optional<std::string> RegularForm(FormKind kind, std::string_view word);

// Every form that one of WordNet's suffix-detachment rules for pos takes back to the lowercase
// word: "amoebas", "aldermen", "abrupter", "bayoneted", "dialing". The rules are blind to spelling,
// so most of these are no words at all ("cuteer"): callers keep those that a word list knows.
std::vector<std::pair<FormKind, std::string>> DetachmentForms(PartOfSpeech pos,
                                                              std::string_view word);

// Every spelling that a form of the lowercase word as pos might have: the regular ones, the
// doubled consonant of longer words ("backlogged", "chagrinning"), the detachment rules' ones,
// "-ly" and "-ness" for adjectives, each once. Most are no words: callers keep those that a word
// list knows.
std::vector<std::pair<FormKind, std::string>> CandidateForms(PartOfSpeech pos,
                                                             std::string_view word);

// Whether an adjective takes -er and -est: one syllable, or two ending in consonant + "y".
bool TakesRegularComparison(std::string_view adjective);

}  // namespace olvin
