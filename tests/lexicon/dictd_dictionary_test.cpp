#include "lexicon/dictd_dictionary.h"

#include <gtest/gtest.h>

#include <map>

#include "temp_dir.h"

namespace olvin {
namespace {

using testing::ReadBytes;

std::string DictdFixture(const std::string& name) {
  return ReadBytes(std::string(OLVIN_LEXICON_FIXTURES) + "/dictd/" + name);
}

class TinyDictd : public ::testing::Test {
 protected:
  TinyDictd()
      : database_(DictdFixture("tiny.index"), "tiny.index", DictdFixture("tiny.dict"),
                  "tiny.dict") {}

  // A null list means no filtering and no form entries. The full result stays in built_ so that a
  // test can read its figures after the call. The map loses the order of the entries and would
  // hide a repeated headword, which the entry counts bring to light.
  std::map<std::string, std::vector<std::string>> Build(const KnownWords* known) {
    built_ = BuildDictdDictionary(database_, DictdMarkup::Gcide, known);
    std::map<std::string, std::vector<std::string>> entries;
    for (const PlainEntry& entry : built_.entries) entries[entry.headword] = entry.lines;
    return entries;
  }

  DictdDatabase database_;
  DictdDictionary built_;
};

// The verb's line is at index 0 and the noun's at 1; the form entries below pick the one that fits
// the form.
const std::vector<std::string> GlimmerLines = {
    "v. 1. To shine faintly; to flicker. \"The lamp glimmered all night.\"",
    "n. 1. A faint light; a gleam of the sun through m\xE6st and the clouds. See Gleam."};

TEST_F(TinyDictd, OneEntryPerHeadwordWithItsArticlesSenses) {
  const auto entries = Build(nullptr);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"glimmer", GlimmerLines},
      // The headword and the text in Windows-1252, the arrow spelled out.
      {"caf\xE9", {"n. 1. A coffee house; a small restaurant (-> not a bar)."}},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(built_.figures.articles, 4u);
  EXPECT_EQ(built_.figures.emptyArticles, 1u);  // "Wyrd" is obsolete and nothing else
  EXPECT_EQ(built_.figures.headwordEntries, 2u);
  EXPECT_EQ(built_.figures.formEntries, 0u);  // no word list, no forms
}

TEST_F(TinyDictd, AWordListChoosesHeadwordsAndTheFormsThatGetEntries) {
  // "wyrd" is listed yet gets no entry, because its article has no usable sense. "glimmerring" is
  // not listed, so that doubled spelling is not kept either.
  const KnownWords known = {"glimmer", "glimmers", "glimmered", "glimmering", "glimmerred", "wyrd"};
  const auto entries = Build(&known);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"glimmer", GlimmerLines},
      {"glimmers",
       {"plural of glimmer", GlimmerLines[1], "third person singular present of glimmer",
        GlimmerLines[0]}},
      {"glimmered", {"past tense and past participle of glimmer", GlimmerLines[0]}},
      {"glimmering", {"present participle of glimmer", GlimmerLines[0]}},
      // Doubled spellings are made for every verb, and kept only when listed.
      {"glimmerred", {"past tense and past participle of glimmer", GlimmerLines[0]}},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(built_.figures.unknownHeadwords, 1u);  // "Café" is in no list
  EXPECT_EQ(built_.figures.formEntries, 4u);
}

// dictd writes offsets and lengths in base-64 digits.
std::string DictdNumber(std::size_t n) {
  static constexpr std::string_view Digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string digits;
  do {
    digits.insert(digits.begin(), Digits[n % 64]);
    n /= 64;
  } while (n > 0);
  return digits;
}

// A word that GCIDE lists only in another word's table of forms gets an entry that says whose form
// it is, with its base's senses; a case with an article of its own that never names its base is
// told it first. The article that only cites a word ("Sha" in the etymology) gives it nothing.
TEST(DictdForms, AWordListedOnlyInAnotherWordsTableIsAFormOfItsBase) {
  const std::vector<std::string> articles = {
      "Sho \\Sho\\, pron. [sing. nom. {Sho}; poss. {Har}, or {Hars}; obj. {Har}; pl. nom.\n"
      "   {Thoy}; poss. {Thir} or {Thirs}; obj. {Thom}.] [OE. sho, fr. {Sha}.]\n"
      "   The one spoken of.\n",
      "Thoy \\Thoy\\, pron.\n   The plural of sho.\n",
      "Hars \\Hars\\, pron.\n   See the Note under {Har}.\n",
      "Thom \\Thom\\, pron.\n   The objective case of thoy.\n",
      "Othor \\Oth\"or\\, pron.\n   Not this one.\n",
  };
  const std::vector<std::pair<const char*, std::size_t>> index = {
      {"Sho", 0},  {"Thirs", 0}, {"Hars", 0}, {"Hars", 2}, {"Thoy", 1},
      {"Thoy", 0}, {"Thom", 0},  {"Thom", 3}, {"Sha", 0},  {"Othor", 4}};
  std::string dict;
  std::vector<std::size_t> offsets;
  for (const std::string& article : articles) {
    offsets.push_back(dict.size());
    dict += article;
  }
  std::string indexText;
  for (const auto& [headword, article] : index) {
    indexText += std::string(headword) + "\t" + DictdNumber(offsets[article]) + "\t" +
                 DictdNumber(articles[article].size()) + "\n";
  }
  const DictdDatabase database(indexText, "pron.index", dict, "pron.dict");
  const KnownWords known = {"sho", "thoy",  "thirs",  "hars", "thom",
                            "sha", "othor", "othors", "thoys"};
  std::map<std::string, std::vector<std::string>> entries;
  const DictdDictionary built = BuildDictdDictionary(database, DictdMarkup::Gcide, &known);
  for (const PlainEntry& entry : built.entries) entries[entry.headword] = entry.lines;
  const std::map<std::string, std::vector<std::string>> expected = {
      {"sho", {"pron. 1. The one spoken of."}},
      {"thoy", {"pron. 1. The plural of sho."}},
      {"thirs", {"possessive of thoy", "pron. 1. The plural of sho."}},
      {"hars", {"possessive of sho", "pron. 1. See the Note under Har."}},
      {"thom", {"pron. 1. The objective case of thoy."}},
      {"othor", {"pron. 1. Not this one."}},
      {"othors", {"plural of othor", "pron. 1. Not this one."}},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(built.figures.formEntries, 2u);
}

}  // namespace
}  // namespace olvin
