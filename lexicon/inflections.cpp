/*
 * Makes and classifies English inflected forms by spelling alone, from constant tables and small
 * tests on letters; no state is kept between calls. RegularForm settles on one spelling for a
 * kind, while DetachmentForms and CandidateForms collect guesses for the caller to filter.
 * CandidateForms runs the regular rules first, then looser ones, and AddOnce drops repeats. The
 * functions that make forms refuse anything but a non-empty a-z word up front, and the helpers
 * rely on that when they read the last letter without a check.
 */
#include "lexicon/inflections.h"

#include <algorithm>
#include <array>
#include <utility>

namespace olvin {

namespace {

// FormLabel dereferences its search result unchecked, so a new FormKind needs a row here.
constexpr std::array<std::pair<FormKind, std::string_view>, 10> Labels = {{
    {FormKind::Plural, "plural of"},
    {FormKind::ThirdPerson, "third person singular present of"},
    {FormKind::PastRegular, "past tense and past participle of"},
    {FormKind::PastIrregular, "past tense or past participle of"},
    {FormKind::PresentParticiple, "present participle of"},
    {FormKind::Comparative, "comparative of"},
    {FormKind::Superlative, "superlative of"},
    {FormKind::OtherForm, "inflected form of"},
    {FormKind::Adverb, "in a way that is"},
    {FormKind::Quality, "the quality of being"},
}};

// Exception-list forms whose ending misleads.
constexpr std::array<std::pair<std::string_view, FormKind>, 4> IrregularEndings = {{
    {"am", FormKind::OtherForm},
    {"are", FormKind::OtherForm},
    {"was", FormKind::PastIrregular},
    {"worse", FormKind::Comparative},
}};

struct EndingRule {
  std::string_view ending;
  FormKind kind;
};

// The first match wins, and KindByEnding dereferences it unchecked. The empty ending fits every
// word, so it must stay last, where it catches forms such as "gone" and guarantees a match.
constexpr std::array<EndingRule, 4> VerbEndings = {{
    {"ing", FormKind::PresentParticiple},
    {"ed", FormKind::PastRegular},
    {"s", FormKind::ThirdPerson},
    {"", FormKind::PastIrregular},
}};

// "st" instead of "est" also catches "worst".
constexpr std::array<EndingRule, 3> ComparisonEndings = {{
    {"st", FormKind::Superlative},
    {"er", FormKind::Comparative},
    {"", FormKind::OtherForm},
}};

// WordNet's detachment rules read backwards: a lemma ending in `lemmaEnding` takes `formEnding`
// in its place.
struct DetachmentRule {
  PartOfSpeech pos;
  std::string_view lemmaEnding;
  std::string_view formEnding;
  FormKind kind;
};

// Several rows may fit one word, even with the same result: the verb "bake" gets "bakes" from both
// the "" + "s" and the "e" + "es" row. A part of speech without rows gets no forms.
constexpr std::array<DetachmentRule, 20> DetachmentRules = {{
    {PartOfSpeech::Noun, "", "s", FormKind::Plural},
    {PartOfSpeech::Noun, "s", "ses", FormKind::Plural},
    {PartOfSpeech::Noun, "x", "xes", FormKind::Plural},
    {PartOfSpeech::Noun, "z", "zes", FormKind::Plural},
    {PartOfSpeech::Noun, "ch", "ches", FormKind::Plural},
    {PartOfSpeech::Noun, "sh", "shes", FormKind::Plural},
    {PartOfSpeech::Noun, "man", "men", FormKind::Plural},
    {PartOfSpeech::Noun, "y", "ies", FormKind::Plural},
    {PartOfSpeech::Verb, "", "s", FormKind::ThirdPerson},
    {PartOfSpeech::Verb, "y", "ies", FormKind::ThirdPerson},
    {PartOfSpeech::Verb, "e", "es", FormKind::ThirdPerson},
    {PartOfSpeech::Verb, "", "es", FormKind::ThirdPerson},
    {PartOfSpeech::Verb, "e", "ed", FormKind::PastRegular},
    {PartOfSpeech::Verb, "", "ed", FormKind::PastRegular},
    {PartOfSpeech::Verb, "e", "ing", FormKind::PresentParticiple},
    {PartOfSpeech::Verb, "", "ing", FormKind::PresentParticiple},
    {PartOfSpeech::Adjective, "", "er", FormKind::Comparative},
    {PartOfSpeech::Adjective, "", "est", FormKind::Superlative},
    {PartOfSpeech::Adjective, "e", "er", FormKind::Comparative},
    {PartOfSpeech::Adjective, "e", "est", FormKind::Superlative},
}};

// The size test comes first because the unsigned subtraction would wrap for a word shorter than
// the ending.
bool EndsWith(std::string_view word, std::string_view ending) {
  return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

template <std::size_t N>
FormKind KindByEnding(const std::array<EndingRule, N>& rules, std::string_view word) {
  return std::find_if(rules.begin(), rules.end(),
                      [&](const EndingRule& rule) { return EndsWith(word, rule.ending); })
      ->kind;
}

bool IsPlainVowel(char c) {
  return std::string_view("aeiou").find(c) != std::string_view::npos;
}

// A "u" after "q" is part of a consonant sound; a "y" after a consonant is a vowel.
bool IsVowelAt(std::string_view word, std::size_t i) {
  const char c = word[i];
  if (c == 'u' && i > 0 && word[i - 1] == 'q') return false;
  // A first "y" counts as a consonant. The index falls with each call, so a run of "y" ends the
  // recursion at the latest at the start of the word.
  if (c == 'y') return i > 0 && !IsVowelAt(word, i - 1);
  return IsPlainVowel(c);
}

// Counts runs of adjacent vowels as an estimate of syllables: "beauty" has two ("eau", "y"). A
// silent final "e" counts too, so "wide" also gives two and callers must allow for it.
std::size_t VowelGroups(std::string_view word) {
  std::size_t groups = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (IsVowelAt(word, i) && (i == 0 || !IsVowelAt(word, i - 1))) ++groups;
  }
  return groups;
}

bool EndsConsonantY(std::string_view word) {
  return word.size() >= 2 && word.back() == 'y' && !IsPlainVowel(word[word.size() - 2]);
}

bool EndsSibilant(std::string_view word) {
  return EndsWith(word, "s") || EndsWith(word, "x") || EndsWith(word, "z") ||
         EndsWith(word, "ch") || EndsWith(word, "sh");
}

// "stop", "run", "quit", "big": one syllable ending consonant-vowel-consonant, the last not w, x,
// y.
bool DoublesFinalConsonant(std::string_view word) {
  const std::size_t n = word.size();
  if (n < 3 || std::string_view("wxy").find(word[n - 1]) != std::string_view::npos) return false;
  // "quit" passes because its "u" counts as a consonant; "rain" fails on the "a" before the "i",
  // and "visit" on its second vowel group. The length test above keeps n - 3 from wrapping.
  return !IsVowelAt(word, n - 1) && IsPlainVowel(word[n - 2]) && IsVowelAt(word, n - 2) &&
         !IsVowelAt(word, n - 3) && VowelGroups(word) == 1;
}

std::string WithoutLast(std::string_view word, std::size_t count) {
  return std::string(word.substr(0, word.size() - count));
}

std::string SForm(std::string_view word, bool verb) {
  if (EndsConsonantY(word)) return WithoutLast(word, 1) + "ies";
  const bool consonantO =
      word.size() >= 2 && word.back() == 'o' && !IsVowelAt(word, word.size() - 2);
  // The verb "go" gives "goes", but the noun "solo" gives "solos".
  if (EndsSibilant(word) || (verb && consonantO)) return std::string(word) + "es";
  return std::string(word) + "s";
}

// The -ed, -er and -est endings share one rule: a final "e" takes only the rest of the ending.
std::string WithVowelEnding(std::string_view word, std::string_view ending) {
  // The ending must begin with "e", since its first letter is dropped here: "wide" + "est" gives
  // "widest". Otherwise "try" gives "tried", "stop" gives "stopped", and "play" passes every test
  // to give "played".
  if (word.back() == 'e') return std::string(word) + std::string(ending.substr(1));
  if (EndsConsonantY(word)) return WithoutLast(word, 1) + "i" + std::string(ending);
  if (DoublesFinalConsonant(word)) return std::string(word) + word.back() + std::string(ending);
  return std::string(word) + std::string(ending);
}

std::string PresentParticiple(std::string_view word) {
  // Must come before the rule that drops a final "e", which would turn "tie" into "tiing".
  if (EndsWith(word, "ie")) return WithoutLast(word, 2) + "ying";
  const bool keepsE = EndsWith(word, "ee") || EndsWith(word, "ye") || EndsWith(word, "oe");
  // The "e" goes only if a vowel remains without it: "bake" leaves "bak" and gives "baking", but
  // "be" would leave "b", so it gives "being". "see", "dye" and "hoe" keep theirs.
  if (word.back() == 'e' && !keepsE && VowelGroups(WithoutLast(word, 1)) > 0) {
    return WithoutLast(word, 1) + "ing";
  }
  if (DoublesFinalConsonant(word)) return std::string(word) + word.back() + "ing";
  return std::string(word) + "ing";
}

// Capitals, digits, blanks, hyphens and non-ASCII bytes all fail, as does the empty word, on which
// back() would be undefined.
bool IsPlainWord(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string_view FormLabel(FormKind kind) {
  return std::find_if(Labels.begin(), Labels.end(), [&](const auto& l) { return l.first == kind; })
      ->second;
}

FormKind ClassifyExceptionForm(PartOfSpeech pos, std::string_view form) {
  const std::string_view word = form.substr(0, form.find(' '));
  // Whole words are compared before endings: by its "s", "was" would count as third person, and
  // "are" would fall through to the irregular past.
  for (const auto& [irregular, kind] : IrregularEndings) {
    if (word == irregular) return kind;
  }
  switch (pos) {
    case PartOfSpeech::Noun:
      return FormKind::Plural;
    case PartOfSpeech::Verb:
      return KindByEnding(VerbEndings, word);
    default:
      return KindByEnding(ComparisonEndings, word);
  }
}

std::optional<std::string> RegularForm(FormKind kind, std::string_view word) {
  if (!IsPlainWord(word)) return std::nullopt;
  switch (kind) {
    case FormKind::Plural:
      return SForm(word, false);
    case FormKind::ThirdPerson:
      return SForm(word, true);
    case FormKind::PastRegular:
      return WithVowelEnding(word, "ed");
    case FormKind::PresentParticiple:
      return PresentParticiple(word);
    case FormKind::Comparative:
      return WithVowelEnding(word, "er");
    case FormKind::Superlative:
      return WithVowelEnding(word, "est");
    default:
      return std::nullopt;
  }
}

std::vector<std::pair<FormKind, std::string>> DetachmentForms(PartOfSpeech pos,
                                                              std::string_view word) {
  std::vector<std::pair<FormKind, std::string>> forms;
  if (!IsPlainWord(word)) return forms;
  for (const DetachmentRule& rule : DetachmentRules) {
    if (rule.pos != pos || !EndsWith(word, rule.lemmaEnding)) continue;
    // Each fitting row adds its own guess: "cute" gives "cuteer" from the empty ending and "cuter"
    // from "e".
    std::string form = WithoutLast(word, rule.lemmaEnding.size()) + std::string(rule.formEnding);
    // A noun ending in "ss" is never taken for a plural, so "glasss" leads nowhere.
    if (pos == PartOfSpeech::Noun && EndsWith(form, "ss")) continue;
    if (form != word) forms.emplace_back(rule.kind, std::move(form));
  }
  return forms;
}

namespace {

void AddOnce(FormKind kind, std::string form, std::string_view word,
             std::vector<std::pair<FormKind, std::string>>& forms) {
  if (form == word) return;
  // Compares spellings, not kinds, so a form keeps the kind it was first added with and the order
  // of calls matters.
  const bool seen = std::any_of(forms.begin(), forms.end(),
                                [&](const auto& known) { return known.second == form; });
  if (!seen) forms.emplace_back(kind, std::move(form));
}

// "ed", "ing", "er", "est" after a doubled last consonant.
void AddDoubled(FormKind kind, std::string_view ending, std::string_view word,
                std::vector<std::pair<FormKind, std::string>>& forms) {
  // Looser than DoublesFinalConsonant, with no limit on syllables and no look at the letter before
  // the vowel. That lets in "backlogged", but also "rainned", which a word list has to reject.
  if (word.size() >= 3 && !IsVowelAt(word, word.size() - 1) && IsVowelAt(word, word.size() - 2) &&
      std::string_view("wxy").find(word.back()) == std::string_view::npos) {
    AddOnce(kind, std::string(word) + word.back() + std::string(ending), word, forms);
  }
}

void AddAdverbs(std::string_view word, std::vector<std::pair<FormKind, std::string>>& forms) {
  // The endings are tried side by side, not as alternatives, so the plain "-ly" guess is there
  // even when a later one fits better: "happyly" and "happily", "simplely" and "simply", "truely"
  // and "truly".
  AddOnce(FormKind::Adverb, std::string(word) + "ly", word, forms);
  if (word.back() == 'y') AddOnce(FormKind::Adverb, WithoutLast(word, 1) + "ily", word, forms);
  if (EndsWith(word, "le")) AddOnce(FormKind::Adverb, WithoutLast(word, 1) + "y", word, forms);
  if (EndsWith(word, "ll")) AddOnce(FormKind::Adverb, std::string(word) + "y", word, forms);
  if (EndsWith(word, "ic")) AddOnce(FormKind::Adverb, std::string(word) + "ally", word, forms);
  if (EndsWith(word, "ue")) AddOnce(FormKind::Adverb, WithoutLast(word, 1) + "ly", word, forms);
}

void AddQualities(std::string_view word, std::vector<std::pair<FormKind, std::string>>& forms) {
  AddOnce(FormKind::Quality, std::string(word) + "ness", word, forms);
  if (word.back() == 'y') AddOnce(FormKind::Quality, WithoutLast(word, 1) + "iness", word, forms);
}

}  // namespace

std::vector<std::pair<FormKind, std::string>> CandidateForms(PartOfSpeech pos,
                                                             std::string_view word) {
  std::vector<std::pair<FormKind, std::string>> forms;
  if (!IsPlainWord(word)) return forms;
  // Indexed by the numeric value of pos, so the rows must follow the order of PartOfSpeech.
  const std::array<std::vector<FormKind>, PartsOfSpeech.size()> kinds = {{
      {FormKind::Plural},
      {FormKind::ThirdPerson, FormKind::PastRegular, FormKind::PresentParticiple},
      {FormKind::Comparative, FormKind::Superlative},
      {},
  }};
  for (const FormKind kind : kinds[static_cast<std::size_t>(pos)]) {
    if (auto form = RegularForm(kind, word)) AddOnce(kind, std::move(*form), word, forms);
  }
  if (pos == PartOfSpeech::Verb) {
    AddDoubled(FormKind::PastRegular, "ed", word, forms);
    AddDoubled(FormKind::PresentParticiple, "ing", word, forms);
    // "panic" gives "panicked" and "panicking".
    if (word.back() == 'c') {
      AddOnce(FormKind::PastRegular, std::string(word) + "ked", word, forms);
      AddOnce(FormKind::PresentParticiple, std::string(word) + "king", word, forms);
    }
  }
  if (pos == PartOfSpeech::Adjective) {
    AddDoubled(FormKind::Comparative, "er", word, forms);
    AddDoubled(FormKind::Superlative, "est", word, forms);
    AddAdverbs(word, forms);
    AddQualities(word, forms);
  }
  // The returned vector lives until the loop ends, so its strings can be moved out. For "bake"
  // this adds "bakeed" and the like, while "baked" is already there.
  for (auto& [kind, form] : DetachmentForms(pos, word)) AddOnce(kind, std::move(form), word, forms);
  // "spoonful": the plural inflects the part before "ful" ("spoonsful").
  if (pos == PartOfSpeech::Noun && EndsWith(word, "ful") && word.size() > 3) {
    // The length test keeps the stem from being empty. "spoonfuls" has already come from the
    // regular rule.
    const std::string_view stem = word.substr(0, word.size() - 3);
    for (auto& [kind, form] : DetachmentForms(pos, stem)) AddOnce(kind, form + "ful", word, forms);
  }
  return forms;
}

bool TakesRegularComparison(std::string_view adjective) {
  if (!IsPlainWord(adjective)) return false;
  const std::size_t groups = VowelGroups(adjective);
  // A final "e" after a consonant is taken as silent if there is another vowel group: "simple" has
  // two groups but counts as one syllable and passes. "modern" keeps its two and, without a final
  // "y", fails, while "happy" passes.
  const bool silentE = adjective.size() >= 2 && adjective.back() == 'e' &&
                       !IsVowelAt(adjective, adjective.size() - 2) && groups > 1;
  const std::size_t syllables = groups - (silentE ? 1 : 0);
  return syllables == 1 || (syllables == 2 && EndsConsonantY(adjective));
}

}  // namespace olvin
