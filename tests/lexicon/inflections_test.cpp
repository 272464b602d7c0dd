/*
 * Checks how English inflected forms are made and recognised. RegularForm spells the regular form
 * of a base word or returns nothing, TakesRegularComparison says which adjectives may have -er and
 * -est forms, and ClassifyExceptionForm works the other way round, from a given form to its kind.
 * The tables pair words that look alike but follow different rules, so a change to one rule tends
 * to show up in a neighbouring row.
 */
#include "lexicon/inflections.h"

#include <gtest/gtest.h>

namespace olvin {
namespace {

// One row of the table: the form that the rule for kind must make of word.
struct RegularCase {
  FormKind kind;
  const char* word;
  const char* form;
};

TEST(RegularForms, FollowTheSpellingRules) {
  // The past tense of "stop" doubles its last consonant, but "visit" (two syllables), "rain" (two
  // vowels), and "show" and "fix" (final w and x) do not. In "quit" the u after q does not count
  // as a second vowel. A final e goes in "making" and "arguing" but stays in "being", "seeing" and
  // "dyeing", the last of which keeps it apart from "dying". A y changes to i after a consonant:
  // "tries", but "plays".
  const RegularCase cases[] = {
      {FormKind::Plural, "cat", "cats"},
      {FormKind::Plural, "box", "boxes"},
      {FormKind::Plural, "church", "churches"},
      {FormKind::Plural, "dish", "dishes"},
      {FormKind::Plural, "bus", "buses"},
      {FormKind::Plural, "city", "cities"},
      {FormKind::Plural, "day", "days"},
      {FormKind::Plural, "radio", "radios"},
      {FormKind::ThirdPerson, "go", "goes"},
      {FormKind::ThirdPerson, "try", "tries"},
      {FormKind::ThirdPerson, "fix", "fixes"},
      {FormKind::ThirdPerson, "play", "plays"},
      {FormKind::ThirdPerson, "woo", "woos"},
      {FormKind::PastRegular, "stop", "stopped"},
      {FormKind::PastRegular, "hop", "hopped"},
      {FormKind::PastRegular, "visit", "visited"},
      {FormKind::PastRegular, "rain", "rained"},
      {FormKind::PastRegular, "show", "showed"},
      {FormKind::PastRegular, "fix", "fixed"},
      {FormKind::PastRegular, "free", "freed"},
      {FormKind::PastRegular, "hope", "hoped"},
      {FormKind::PastRegular, "try", "tried"},
      {FormKind::PastRegular, "play", "played"},
      {FormKind::PresentParticiple, "run", "running"},
      {FormKind::PresentParticiple, "quit", "quitting"},
      {FormKind::PresentParticiple, "make", "making"},
      {FormKind::PresentParticiple, "argue", "arguing"},
      {FormKind::PresentParticiple, "be", "being"},
      {FormKind::PresentParticiple, "see", "seeing"},
      {FormKind::PresentParticiple, "die", "dying"},
      {FormKind::PresentParticiple, "dye", "dyeing"},
      {FormKind::PresentParticiple, "visit", "visiting"},
      {FormKind::PresentParticiple, "open", "opening"},
      {FormKind::PresentParticiple, "show", "showing"},
      {FormKind::PresentParticiple, "fix", "fixing"},
      {FormKind::Comparative, "big", "bigger"},
      {FormKind::Comparative, "large", "larger"},
      {FormKind::Comparative, "happy", "happier"},
      {FormKind::Comparative, "small", "smaller"},
      {FormKind::Comparative, "gray", "grayer"},
      {FormKind::Comparative, "cool", "cooler"},
      {FormKind::Superlative, "big", "biggest"},
      {FormKind::Superlative, "large", "largest"},
      {FormKind::Superlative, "happy", "happiest"},
      {FormKind::Superlative, "free", "freest"},
  };
  for (const RegularCase& c : cases) {
    // The expected form is wrapped in an optional, so a missing result is reported as a failed
    // comparison and is never dereferenced.
    EXPECT_EQ(RegularForm(c.kind, c.word), std::optional<std::string>(c.form))
        << FormLabel(c.kind) << " " << c.word;
  }
}

TEST(RegularForms, OnlyForPlainLowercaseWords) {
  for (const char* word : {"Paris", "ice cream", "x-ray", "CAT", "2", ""}) {
    EXPECT_EQ(RegularForm(FormKind::Plural, word), std::nullopt) << word;
  }
  // These two kinds follow no spelling rule, so even an ordinary word gives nothing.
  EXPECT_EQ(RegularForm(FormKind::PastIrregular, "run"), std::nullopt);
  EXPECT_EQ(RegularForm(FormKind::OtherForm, "run"), std::nullopt);
}

TEST(RegularForms, ComparisonOnlyForShortAdjectives) {
  // Length alone does not decide: "simple" and "happy" have two syllables and pass, while "severe"
  // has two and fails. A hyphen or a capital rules a word out as well.
  const std::pair<const char*, bool> cases[] = {
      {"big", true},     {"large", true},       {"happy", true},      {"blue", true},
      {"simple", true},  {"gray", true},        {"beautiful", false}, {"tired", false},
      {"severe", false}, {"well-known", false}, {"Polish", false},
  };
  for (const auto& [adjective, takes] : cases) {
    EXPECT_EQ(TakesRegularComparison(adjective), takes) << adjective;
  }
}

TEST(ExceptionForms, AreClassifiedByTheirEnding) {
  // A noun's form is a plural whatever its ending, as "mice" and "mothers-in-law" show. In a verb
  // phrase the first word decides: "shook hands", "takes steps" and "shaking hands" all end in s
  // but are three different kinds. Short irregular words such as "is", "was" and "am" cannot be
  // told by ending, and "worse" is a comparative without -er.
  const std::tuple<PartOfSpeech, const char*, FormKind> cases[] = {
      {PartOfSpeech::Noun, "mice", FormKind::Plural},
      {PartOfSpeech::Noun, "mothers-in-law", FormKind::Plural},
      {PartOfSpeech::Verb, "ran", FormKind::PastIrregular},
      {PartOfSpeech::Verb, "went", FormKind::PastIrregular},
      {PartOfSpeech::Verb, "stopped", FormKind::PastRegular},
      {PartOfSpeech::Verb, "running", FormKind::PresentParticiple},
      {PartOfSpeech::Verb, "is", FormKind::ThirdPerson},
      {PartOfSpeech::Verb, "was", FormKind::PastIrregular},
      {PartOfSpeech::Verb, "am", FormKind::OtherForm},
      {PartOfSpeech::Verb, "shook hands", FormKind::PastIrregular},
      {PartOfSpeech::Verb, "takes steps", FormKind::ThirdPerson},
      {PartOfSpeech::Verb, "shaking hands", FormKind::PresentParticiple},
      {PartOfSpeech::Adjective, "better", FormKind::Comparative},
      {PartOfSpeech::Adjective, "best", FormKind::Superlative},
      {PartOfSpeech::Adjective, "worse", FormKind::Comparative},
      {PartOfSpeech::Adjective, "worst", FormKind::Superlative},
      {PartOfSpeech::Adjective, "halfways", FormKind::OtherForm},
      {PartOfSpeech::Adverb, "farther", FormKind::Comparative},
  };
  for (const auto& [pos, form, kind] : cases) {
    EXPECT_EQ(ClassifyExceptionForm(pos, form), kind) << form;
  }
}

}  // namespace
}  // namespace olvin
