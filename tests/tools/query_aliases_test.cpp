#include "lexicon/query_aliases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dictionary_query.h"
#include "knowledge/dictionary_list.h"
#include "lexicon/dictionary_merger.h"
#include "recording_window.h"

namespace olvin {
namespace {

using testing::RecordingWindow;

TEST(QueryAliases, ParsesTheLayoutNames) {
  EXPECT_EQ(ParseAliasChoice("none"), (AliasChoice{AliasLayout::None, 0}));
  EXPECT_EQ(ParseAliasChoice("both"), (AliasChoice{AliasLayout::Both, 0}));
  EXPECT_EQ(ParseAliasChoice("question"), (AliasChoice{AliasLayout::Question, 0}));
  EXPECT_EQ(ParseAliasChoice("words"), (AliasChoice{AliasLayout::Words, 0}));
  EXPECT_EQ(ParseAliasChoice("common:20000"), (AliasChoice{AliasLayout::Common, 20000}));
  for (const char* bad : {"", "Both", "common", "common:", "common:0", "common:5x", "common:-1"}) {
    EXPECT_EQ(ParseAliasChoice(bad), std::nullopt) << bad;
  }
}

// The merged dictionary as the program reads it: the lines a turn prints for an input.
std::vector<std::string> Printed(const std::vector<PlainEntry>& entries, const std::string& input) {
  DictionaryList list;
  list.LoadFromText(WritePlainDictionary(entries));
  RecordingWindow window;
  window.input = input;
  AnswerDictionaryQuery(window, list);
  return window.output;
}

std::vector<PlainEntry> Merged(const char* aliases) {
  MergedDictionary merged = MergeDictionaries({{"WordNet",
                                                {{"ant", {"n. 1. an insect", "dog."}},
                                                 {"cat", {"n. 1. a feline"}},
                                                 {"dog", {"n. 1. a canine"}},
                                                 {"etc", {"and so on"}},
                                                 {"etc.", {"and the rest"}}}}});
  AddQueryAliases(*ParseAliasChoice(aliases), merged.entries);
  return merged.entries;
}

// A question mark or a full stop after the term, whether the phrase lowercased the input or it
// was typed alone with a capital, finds the entry under the punctuated line; the plain term finds
// the entry as before, from its headword.
TEST(QueryAliases, APunctuatedTermPrintsTheEntryOfItsWord) {
  const std::vector<std::string> cat = {"n. 1. a feline", "(WordNet)"};
  const auto with = [&](std::vector<std::string> above) {
    above.insert(above.end(), cat.begin(), cat.end());
    return above;
  };
  struct Case {
    const char* aliases;
    const char* input;
    std::vector<std::string> printed;
  };
  const std::vector<Case> cases = {
      {"both", "what is a cat?", with({"cat?", "cat"})},
      {"both", "define cat.", with({"cat.", "cat?", "cat"})},
      {"both", "Cat?", with({"cat?", "cat"})},
      {"both", "what is a cat", with({"cat"})},
      {"question", "what is a cat?", with({"cat?", "cat"})},
      {"question", "define cat.", {}},
      {"none", "what is a cat?", {}},
      {"none", "cat", with({"cat"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printed(Merged(c.aliases), c.input), c.printed) << c.aliases << ": " << c.input;
  }
}

// "etc." is a headword of its own, so "etc" gets no alias "etc."; the definition line "dog."
// would catch "define dog." inside the entry of ant, before the alias, and is changed.
TEST(QueryAliases, AnAliasNeverTakesAHeadwordAndADefinitionLineNeverTakesAnAlias) {
  std::vector<PlainEntry> entries = Merged("none");
  const AliasFigures figures = AddQueryAliases({AliasLayout::Both, 0}, entries);
  EXPECT_EQ(Printed(entries, "define etc."),
            (std::vector<std::string>{"etc.", "and the rest", "(WordNet)"}));
  EXPECT_EQ(Printed(entries, "Etc.?"),
            (std::vector<std::string>{"etc.?", "etc.", "and the rest", "(WordNet)"}));
  EXPECT_EQ(Printed(entries, "define etc?"),
            (std::vector<std::string>{"etc?", "etc", "and so on", "(WordNet)"}));
  EXPECT_EQ(Printed(entries, "define dog."),
            (std::vector<std::string>{"dog.", "dog?", "dog", "n. 1. a canine", "(WordNet)"}));
  EXPECT_EQ(Printed(entries, "ant").at(2), "- dog.");
  EXPECT_EQ(figures.skipped, 1u);
  EXPECT_EQ(figures.changedLines, 1u);
  EXPECT_EQ(figures.entries, 5u);
  EXPECT_EQ(figures.aliases, 9u);
}

// Common: the headwords most used in the definitions: "a" (three times) and "the" (twice) get
// aliases, "cat" (once) and "zebra" (never) do not.
TEST(QueryAliases, CommonAndWordsChooseSomeHeadwords) {
  std::vector<PlainEntry> entries = {{"a", {"the first letter; a cat"}},
                                     {"cat", {"a feline"}},
                                     {"the", {"A word; the article"}},
                                     {"zebra", {"a horse"}}};
  AddQueryAliases({AliasLayout::Common, 2}, entries);
  EXPECT_EQ(entries[0].aliases, (std::vector<std::string>{"a.", "a?"}));
  EXPECT_EQ(entries[1].aliases, std::vector<std::string>{});
  EXPECT_EQ(entries[2].aliases, (std::vector<std::string>{"the.", "the?"}));
  EXPECT_EQ(entries[3].aliases, std::vector<std::string>{});

  // Words: the headwords a word list holds, in any case.
  std::vector<PlainEntry> listed = {{"Paris", {"a city"}}, {"cat", {"a feline"}}, {"zorp", {"?"}}};
  const KnownWords known = {"paris", "cat"};
  AddQueryAliases({AliasLayout::Words, 0}, listed, &known);
  EXPECT_EQ(listed[0].aliases, (std::vector<std::string>{"Paris.", "Paris?"}));
  EXPECT_EQ(listed[1].aliases, (std::vector<std::string>{"cat.", "cat?"}));
  EXPECT_EQ(listed[2].aliases, std::vector<std::string>{});
}

}  // namespace
}  // namespace olvin
