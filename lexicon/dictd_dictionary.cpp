#include "lexicon/dictd_dictionary.h"

#include <algorithm>
#include <map>
#include <utility>

#include "lexicon/inflections.h"
#include "lexicon/transliteration.h"
#include "platform/text.h"

namespace olvin {

namespace {

struct Lemma {
  std::string headword;  // Windows-1252
  std::vector<CleanSense> senses;
};

// The parts of speech that inflect, by the label of their senses.
struct InflectingPart {
  std::string_view label;
  PartOfSpeech pos;
};

constexpr std::array<InflectingPart, 3> InflectingParts = {{
    {"n.", PartOfSpeech::Noun},
    {"v.", PartOfSpeech::Verb},
    {"adj.", PartOfSpeech::Adjective},
}};

// GCIDE capitalizes every headword ("Abrupt"); the entry is headed as the word is written in
// running text, unless the rest is capitals too ("NASA").
std::string WrittenHeadword(DictdMarkup markup, std::string headword) {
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
    const std::string number = std::to_string(++counts[sense.pos]) + ". ";
    lines.push_back(sense.pos.empty() ? number + text : sense.pos + " " + number + text);
  }
  return lines;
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
  for (const DictdArticle& article : database.Articles()) {
    ++built.figures.articles;
    if (knownWords != nullptr && !knownWords->contains(LowerAscii(article.headword))) {
      ++built.figures.unknownHeadwords;
      continue;
    }
    if (!DefinesHeadword(markup, article.text, article.headword)) {
      ++built.figures.otherArticles;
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
  if (knownWords != nullptr) {
    for (const auto& [key, lemma] : lemmas) {
      if (!IsLowercaseWord(lemma.headword)) continue;
      for (const InflectingPart& part : InflectingParts) {
        std::vector<std::string> senses = NumberedLines(lemma.senses, part.label);
        if (senses.empty()) continue;
        for (const auto& [kind, form] : CandidateForms(part.pos, lemma.headword)) {
          if (!knownWords->contains(form) || lemmas.contains(form)) continue;
          auto [at, added] = entries.try_emplace(form, PlainEntry{form, {}});
          if (added) ++built.figures.formEntries;
          at->second.lines.push_back(std::string(FormLabel(kind)) + " " + lemma.headword);
          at->second.lines.insert(at->second.lines.end(), senses.begin(), senses.end());
        }
      }
    }
  }
  for (auto& [key, entry] : entries) built.entries.push_back(std::move(entry));
  return built;
}

}  // namespace olvin
