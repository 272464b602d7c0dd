#include "lexicon/dictd_dictionary.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "lexicon/gcide_forms.h"
#include "lexicon/inflections.h"
#include "lexicon/transliteration.h"
#include "platform/text.h"

namespace olvin {

namespace {

// The senses of all articles whose headwords fold to one key, under the first spelling met.
struct Lemma {
  std::string headword;  // Windows-1252
  std::vector<CleanSense> senses;
};

// The parts of speech that inflect, by the label of their senses.
struct InflectingPart {
  std::string_view label;
  PartOfSpeech pos;
};

constexpr std::array<InflectingPart, 4> InflectingParts = {{
    {"n.", PartOfSpeech::Noun},
    {"pron.", PartOfSpeech::Noun},  // "others"; not a personal pronoun (CaseWords)
    {"v.", PartOfSpeech::Verb},
    {"adj.", PartOfSpeech::Adjective},
}};

// GCIDE capitalizes every headword ("Abrupt"); the entry is headed as the word is written in
// running text, unless the rest is capitals too ("NASA").
std::string WrittenHeadword(DictdMarkup markup, std::string headword) {
  // A one-letter headword such as "A" keeps its capital, as there is no rest to judge by.
  if (markup != DictdMarkup::Gcide || headword.size() < 2) return headword;
  const bool restLower = std::none_of(headword.begin() + 1, headword.end(),
                                      [](char c) { return c >= 'A' && c <= 'Z'; });
  if (restLower && headword[0] >= 'A' && headword[0] <= 'Z') headword[0] += 'a' - 'A';
  return headword;
}

std::vector<std::string> NumberedLines(const std::vector<CleanSense>& senses,
                                       std::string_view onlyPos = {}) {
  std::vector<std::string> lines;
  std::map<std::string, std::size_t> counts;
  for (const CleanSense& sense : senses) {
    if (!onlyPos.empty() && sense.pos != onlyPos) continue;
    const std::string text = TransliterateToWindows1252(sense.text);
    if (text.empty()) continue;
    if (sense.subsense) {
      lines.push_back(text);
      continue;
    }
    // Each part of speech counts from 1: senses labelled n., v., n. open with "n. 1. ", "v. 1. "
    // and "n. 2. ". Subsenses and empty texts have already been passed over and use up no number.
    const std::string number = std::to_string(++counts[sense.pos]) + ". ";
    lines.push_back(sense.pos.empty() ? number + text : sense.pos + " " + number + text);
  }
  return lines;
}

// A word that an article lists among its forms without defining it: "theirs", possessive of
// "they", in the articles of "she" and "he".
struct FormOfAnother {
  std::string headword;             // Windows-1252, as written in running text
  std::vector<std::string> labels;  // "possessive of they", each once
  struct Base {
    std::string word;      // "they"
    std::string_view pos;  // the part of speech of its senses that follow the label
  };
  std::vector<Base> bases;  // one per label
  bool pronounCase = false;
};

void NoteFormOfAnother(DictdMarkup markup, const DictdArticle& article,
                       std::map<std::string, FormOfAnother>& forms) {
  if (markup != DictdMarkup::Gcide) return;
  for (const ListedForm& listed : ListedForms(article.text)) {
    if (!EqualIgnoringCase(listed.form, article.headword)) continue;
    const std::string headword =
        WrittenHeadword(markup, TransliterateToWindows1252(CleanLine(markup, listed.form)));
    const std::string base =
        WrittenHeadword(markup, TransliterateToWindows1252(CleanLine(markup, listed.base)));
    if (headword.empty() || base.empty() || FoldedKey(headword) == FoldedKey(base)) continue;
    FormOfAnother& form =
        forms.try_emplace(FoldedKey(headword), FormOfAnother{headword, {}, {}, false})
            .first->second;
    const std::string label = listed.label + " " + base;
    if (std::find(form.labels.begin(), form.labels.end(), label) == form.labels.end()) {
      form.labels.push_back(label);
      form.bases.push_back({base, listed.pos});
    }
    form.pronounCase = form.pronounCase || listed.pronounCase;
  }
}

// Whether a line holds word as a whole word, ignoring case.
bool NamesWord(const std::vector<std::string>& lines, std::string_view word) {
  const std::string wanted = LowerAscii(word);
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (const std::string& line : lines) {
    const std::string lower = LowerAscii(line);
    for (std::size_t at = lower.find(wanted); at != std::string::npos;
         at = lower.find(wanted, at + 1)) {
      const std::size_t end = at + wanted.size();
      if ((at == 0 || !isLetter(lower[at - 1])) && (end == lower.size() || !isLetter(lower[end])))
        return true;
    }
  }
  return false;
}

// The words of the pronouns' tables of cases, nominatives and cases alike ("he", "him", "they",
// "their"): they make no plural ("hes", "theirs") as other pronouns do ("others").
void NoteCaseWords(DictdMarkup markup, std::string_view article, std::set<std::string>& words) {
  if (markup != DictdMarkup::Gcide) return;
  for (const ListedForm& listed : ListedForms(article)) {
    if (!listed.pronounCase) continue;
    for (const std::string& word : {listed.form, listed.base}) {
      words.insert(FoldedKey(TransliterateToWindows1252(CleanLine(markup, word))));
    }
  }
}

bool IsLowercaseWord(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

DictdDictionary BuildDictdDictionary(const DictdDatabase& database, DictdMarkup markup,
                                     const KnownWords* knownWords) {
  DictdDictionary built;
  std::map<std::string, Lemma> lemmas;
  std::map<std::string, FormOfAnother> formsOfOthers;
  std::set<std::string> caseWords;
  for (const DictdArticle& article : database.Articles()) {
    ++built.figures.articles;
    if (knownWords != nullptr && !knownWords->contains(LowerAscii(article.headword))) {
      ++built.figures.unknownHeadwords;
      continue;
    }
    NoteCaseWords(markup, article.text, caseWords);
    if (!DefinesHeadword(markup, article.text, article.headword)) {
      ++built.figures.otherArticles;
      NoteFormOfAnother(markup, article, formsOfOthers);
      continue;
    }
    std::vector<CleanSense> senses = CleanArticle(markup, article.text);
    std::string headword =
        WrittenHeadword(markup, TransliterateToWindows1252(CleanLine(markup, article.headword)));
    if (senses.empty() || headword.empty() || headword == "~~~") {
      ++built.figures.emptyArticles;
      continue;
    }
    Lemma& lemma = lemmas.try_emplace(FoldedKey(headword), Lemma{headword, {}}).first->second;
    for (CleanSense& sense : senses) lemma.senses.push_back(std::move(sense));
  }

  std::map<std::string, PlainEntry> entries;
  for (const auto& [key, lemma] : lemmas) {
    std::vector<std::string> lines = NumberedLines(lemma.senses);
    if (lines.empty()) continue;
    entries.emplace(key, PlainEntry{lemma.headword, std::move(lines)});
  }
  built.figures.headwordEntries = entries.size();
  for (const auto& [key, form] : formsOfOthers) {
    const auto own = entries.find(key);
    if (own != entries.end()) {
      // A pronoun's case with an article of its own that never names its base ("hers": "See the
      // Note under Her") is told first what it is a form of.
      if (!form.pronounCase) continue;
      std::vector<std::string>& lines = own->second.lines;
      for (std::size_t i = form.labels.size(); i-- > 0;) {
        if (!NamesWord(lines, form.bases[i].word)) lines.insert(lines.begin(), form.labels[i]);
      }
      continue;
    }
    PlainEntry entry{form.headword, {}};
    for (std::size_t i = 0; i < form.labels.size(); ++i) {
      entry.lines.push_back(form.labels[i]);
      const auto base = lemmas.find(FoldedKey(form.bases[i].word));
      if (base == lemmas.end()) continue;
      const std::vector<std::string> senses = NumberedLines(base->second.senses, form.bases[i].pos);
      entry.lines.insert(entry.lines.end(), senses.begin(), senses.end());
    }
    entries.emplace(key, std::move(entry));
    ++built.figures.formEntries;
  }
  if (knownWords != nullptr) {
    for (const auto& [key, lemma] : lemmas) {
      if (!IsLowercaseWord(lemma.headword)) continue;
      for (const InflectingPart& part : InflectingParts) {
        if (part.label == "pron." && caseWords.contains(key)) continue;
        std::vector<std::string> senses = NumberedLines(lemma.senses, part.label);
        if (senses.empty()) continue;
        for (const auto& [kind, form] : CandidateForms(part.pos, lemma.headword)) {
          if (!knownWords->contains(form) || lemmas.contains(form)) continue;
          auto [at, added] = entries.try_emplace(form, PlainEntry{form, {}});
          if (added) ++built.figures.formEntries;
          std::string label = std::string(FormLabel(kind)) + " " + lemma.headword;
          // The header may have listed the form already ("pl. {Cries}").
          std::vector<std::string>& lines = at->second.lines;
          if (std::find(lines.begin(), lines.end(), label) != lines.end()) continue;
          lines.push_back(std::move(label));
          lines.insert(lines.end(), senses.begin(), senses.end());
        }
      }
    }
  }
  for (auto& [key, entry] : entries) built.entries.push_back(std::move(entry));
  return built;
}

}  // namespace olvin
