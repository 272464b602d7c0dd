#include "lexicon/inflected_forms.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace olvin {

namespace {

// The kinds that regular rules make, per part of speech (adverbs take only listed forms).
const std::array<std::vector<FormKind>, PartsOfSpeech.size()> RegularKinds = {{
    {FormKind::Plural},
    {FormKind::ThirdPerson, FormKind::PastRegular, FormKind::PresentParticiple},
    {FormKind::Comparative, FormKind::Superlative},
    {},
}};

// An irregular past form takes the place of the regular -ed form.
FormKind SlotOf(FormKind kind) {
  return kind == FormKind::PastIrregular ? FormKind::PastRegular : kind;
}

// Gives at least one word, even for an empty text, so Of can safely take words.size() - 1.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t blank; (blank = text.find(' ', start)) != std::string_view::npos;
       start = blank + 1) {
    words.emplace_back(text.substr(start, blank - start));
  }
  words.emplace_back(text.substr(start));
  return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}

// "American" inflects like "american" and keeps its capital.
std::optional<std::string> InflectWord(FormKind kind, const std::string& word) {
  // The word is tried as written first; the lowered copy serves only a capitalised word for which
  // that gave nothing.
  if (auto form = RegularForm(kind, word)) return form;
  if (word.empty() || !IsCapital(word[0])) return std::nullopt;
  std::string lower = word;
  // In ASCII a small letter lies 32 after its capital: 'A' is 65, 'a' is 97.
  lower[0] = static_cast<char>(lower[0] + 32);
  auto form = RegularForm(kind, lower);
  if (form) (*form)[0] = word[0];
  return form;
}

// Whether one of the lemma's senses writes it in small letters ("doe" beside "DOE").
bool HasSmallLetterSpelling(const WordNetPart& part, const IndexedLemma& lemma) {
  for (const std::uint32_t sense : lemma.senses) {
    for (const std::string& word : part.synsets[sense].words) {
      if (word == lemma.lemma) return true;
    }
  }
  return false;
}

bool HasSymbol(const IndexedLemma& lemma, std::string_view symbol) {
  return std::find(lemma.pointerSymbols.begin(), lemma.pointerSymbols.end(), symbol) !=
         lemma.pointerSymbols.end();
}

// A phrase built around one of these ("theory of relativity") inflects a word other than its last.
constexpr std::array<std::string_view, 10> Prepositions = {"of",  "in",   "on",   "at", "to",
                                                           "for", "with", "from", "by", "de"};

// Compares whole words, case included: "of" counts, "office" and "Of" do not.
bool HasPreposition(std::string_view written) {
  const std::vector<std::string> words = SplitWords(written);
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return std::find(Prepositions.begin(), Prepositions.end(), word) != Prepositions.end();
  });
}

// Decides only about forms made by rule; a lemma refused here keeps its listed forms and may still
// gain known ones. A noun needs at least one sense that is not an instance, so a name with nothing
// but instance senses gets no regular plural.
bool TakesRegularForms(const WordNetDatabase& database, PartOfSpeech pos, const IndexedLemma& lemma,
                       std::string_view written) {
  const WordNetPart& part = database.Part(pos);
  switch (pos) {
    case PartOfSpeech::Noun:
      return !HasPreposition(written) &&
             std::any_of(lemma.senses.begin(), lemma.senses.end(),
                         [&](std::uint32_t s) { return !part.synsets[s].instance; });
    case PartOfSpeech::Verb:
      return true;
    case PartOfSpeech::Adjective:
      // In WordNet "!" points to an antonym and "=" to an attribute; an adjective with neither
      // gets no regular comparison.
      return TakesRegularComparison(written) && (HasSymbol(lemma, "!") || HasSymbol(lemma, "="));
    default:
      return false;
  }
}

}  // namespace

InflectedForms::InflectedForms(const WordNetDatabase& database, const KnownWords* knownWords)
    : database_(database), knownWords_(knownWords) {
  for (const PartOfSpeech pos : PartsOfSpeech) {
    const WordNetPart& part = database.Part(pos);
    // Views into the part's own strings, needed only while this part's exceptions are read.
    std::unordered_set<std::string_view> lemmas;
    for (const IndexedLemma& lemma : part.lemmas) lemmas.insert(lemma.lemma);
    auto& byBase = exceptions_[static_cast<std::size_t>(pos)];
    for (const InflectionException& exception : part.exceptions) {
      for (const std::string& base : exception.bases) {
        if (base == exception.form) continue;
        // Kept under every base: a phrase's word may be listed though it is no lemma itself.
        const InflectedForm form{ClassifyExceptionForm(pos, exception.form), exception.form};
        byBase[base].push_back(form);
        // Recorded per pair of form and base: a form with two bases, one of them a lemma, is
        // unmatched only for the other.
        if (!lemmas.contains(base)) unmatched_.push_back({pos, form, base});
      }
    }
  }
}

std::vector<InflectedForm> InflectedForms::Of(PartOfSpeech pos, const IndexedLemma& lemma,
                                              std::string_view written) const {
  const auto& byBase = exceptions_[static_cast<std::size_t>(pos)];
  // Returns a copy, so that Of can append to its list without touching the stored exceptions.
  const auto listed = [&](const std::string& base) {
    const auto found = byBase.find(base);
    return found == byBase.end() ? std::vector<InflectedForm>{} : found->second;
  };
  std::vector<InflectedForm> forms = listed(lemma.lemma);
  // Last, so that a form a word list knows never takes the slot of a regular one ("stoped",
  // "stopped").
  if (!TakesRegularForms(database_, pos, lemma, written)) {
    AddKnownForms(pos, lemma, written, forms);
    return forms;
  }

  std::vector<std::string> words = SplitWords(written);
  // A noun phrase changes its last word ("ice cream", index 1), a verb or adjective phrase its
  // first ("give up", index 0).
  const std::size_t changed = pos == PartOfSpeech::Noun ? words.size() - 1 : 0;
  // A copy, because words[changed] is overwritten below while later kinds still need the base
  // word.
  const std::string word = words[changed];
  std::string lowerWord = word;
  std::transform(lowerWord.begin(), lowerWord.end(), lowerWord.begin(),
                 [](char c) { return IsCapital(c) ? static_cast<char>(c + 32) : c; });
  // Lets a phrase follow its word's exceptions: if "gave" is listed under "give" as an irregular
  // past, "give up" gets "gave up" and no regular past.
  const std::vector<InflectedForm> wordListed = listed(lowerWord);

  for (const FormKind kind : RegularKinds[static_cast<std::size_t>(pos)]) {
    const auto inSlot = [&](const InflectedForm& f) { return SlotOf(f.kind) == kind; };
    // A form listed for the whole lemma fills the slot, and neither the word's exceptions nor the
    // rule add to it. SlotOf makes an irregular past fill the slot of the regular one.
    if (std::any_of(forms.begin(), forms.end(), inSlot)) continue;
    std::vector<InflectedForm> wordForms;
    std::copy_if(wordListed.begin(), wordListed.end(), std::back_inserter(wordForms), inSlot);
    if (wordForms.empty()) {
      if (auto regular = InflectWord(kind, word)) wordForms.push_back({kind, *regular});
    }
    // Several listed forms of the word may share a slot, and each gives a form of the phrase.
    for (const InflectedForm& wordForm : wordForms) {
      words[changed] = wordForm.form;
      forms.push_back({wordForm.kind, JoinWords(words)});
    }
  }
  AddKnownForms(pos, lemma, written, forms);
  return forms;
}

void InflectedForms::AddKnownForms(PartOfSpeech pos, const IndexedLemma& lemma,
                                   std::string_view written,
                                   std::vector<InflectedForm>& forms) const {
  if (knownWords_ == nullptr || written.empty()) return;
  // Known words are compared in small letters, so they cannot tell how a form of an acronym would
  // be written: "its" is no plural of "IT", nor "was" of "WA". A lemma also written in small
  // letters keeps them ("ids" of "ID" and "id"); a name keeps its capital ("Americans").
  const bool small = HasSmallLetterSpelling(database_.Part(pos), lemma);
  if (!small && std::any_of(written.begin() + 1, written.end(), IsCapital)) return;
  for (auto& [kind, form] : CandidateForms(pos, lemma.lemma)) {
    if (!knownWords_->contains(form)) continue;
    if (!small && IsCapital(written[0])) form[0] = written[0];
    InflectedForm found{kind, std::move(form)};
    if (std::find(forms.begin(), forms.end(), found) == forms.end()) forms.push_back(found);
  }
}

}  // namespace olvin
