/*
 * Turns a small dictd database into dictionary entries and compares the headwords, their lines and
 * the counts kept on the way. The fixture class loads the database from memory for each test, and
 * Build runs the conversion with or without a list of known words. Without a list each usable
 * headword gets an entry; with one, unlisted headwords drop out and listed inflected forms gain
 * entries of their own.
 */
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

}  // namespace
}  // namespace olvin
