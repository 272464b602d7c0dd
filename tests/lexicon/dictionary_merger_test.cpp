/*
 * Merges labelled word lists into one dictionary, checks the result and takes it through the plain
 * text format. MergeDictionaries takes the sources in order of precedence, picks one entry per
 * headword whatever its case, and adds a last line naming the source. The written file marks
 * headwords by nothing but their own line, so the merge alters definition lines that could be
 * taken for a headword or for the "~~~" end mark. One test therefore loads the written text into
 * DictionaryList and looks up each headword.
 */
#include "lexicon/dictionary_merger.h"

#include <gtest/gtest.h>

#include "knowledge/dictionary_list.h"
#include "lexicon/tool_error.h"

namespace olvin {
namespace {

std::vector<std::string> Headwords(const MergedDictionary& merged) {
  std::vector<std::string> headwords;
  for (const PlainEntry& entry : merged.entries) headwords.push_back(entry.headword);
  return headwords;
}

// Compares the exact spelling, so "Run" is not found as "run". Returns null when there is no such
// entry; the pointer leads into merged and must not outlive it.
const PlainEntry* Find(const MergedDictionary& merged, const std::string& headword) {
  for (const PlainEntry& entry : merged.entries) {
    if (entry.headword == headword) return &entry;
  }
  return nullptr;
}

// Of GCIDE's three entries, Cat and run are hidden by WordNet's cat and Run, which leaves one
// taken and two hidden. The winner keeps its own spelling, and the order of the result ignores
// case: Run stands between frob and whom.
TEST(DictionaryMerger, TheFirstSourceWinsAWordAndEveryEntryNamesItsSource) {
  const MergedDictionary merged = MergeDictionaries({
      {"WordNet", {{"cat", {"n. 1. a feline"}}, {"Run", {"v. 1. move fast"}}}},
      {"GCIDE",
       {{"Cat", {"n. 1. an old feline"}},
        {"whom", {"pron. 1. the object of who"}},
        {"run", {"v. 1. an older run"}}}},
      {"Jargon File", {{"WHOM", {"1. a hidden one"}}, {"frob", {"v. 1. to fiddle"}}}},
  });
  EXPECT_EQ(Headwords(merged), (std::vector<std::string>{"cat", "frob", "Run", "whom"}));
  EXPECT_EQ(Find(merged, "cat")->lines, (std::vector<std::string>{"n. 1. a feline", "(WordNet)"}));
  EXPECT_EQ(Find(merged, "whom")->lines,
            (std::vector<std::string>{"pron. 1. the object of who", "(GCIDE)"}));
  EXPECT_EQ(Find(merged, "frob")->lines,
            (std::vector<std::string>{"v. 1. to fiddle", "(Jargon File)"}));
  const std::vector<std::tuple<std::string, std::size_t, std::size_t, std::size_t>> figures = {
      {"WordNet", 2, 2, 0}, {"GCIDE", 3, 1, 2}, {"Jargon File", 2, 1, 1}};
  ASSERT_EQ(merged.sources.size(), figures.size());
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const auto& [label, offered, taken, hidden] = figures[i];
    EXPECT_EQ(merged.sources[i].label, label);
    EXPECT_EQ(merged.sources[i].offered, offered) << label;
    EXPECT_EQ(merged.sources[i].taken, taken) << label;
    EXPECT_EQ(merged.sources[i].hidden, hidden) << label;
  }
  EXPECT_TRUE(merged.check.Passed());
}

// Case is ignored for accented letters too: in Windows-1252 the bytes C9 and E9 are the capital
// and small form of one letter, so the last two headwords are the same word.
TEST(DictionaryMerger, DuplicatesWithinASourceKeepTheFirst) {
  const MergedDictionary merged = MergeDictionaries({{"A",
                                                      {{"x", {"first"}},
                                                       {"X", {"second"}},
                                                       {"\xC9t\xE9", {"summer"}},
                                                       {"\xE9T\xC9", {"again"}}}}});
  EXPECT_EQ(Headwords(merged), (std::vector<std::string>{"x", "\xC9t\xE9"}));
  EXPECT_EQ(merged.sources[0].hidden, 2u);
}

TEST(DictionaryMerger, ALineEqualToAHeadwordOrTheEndMarkIsChanged) {
  // The "- " prefix is repeated until the line equals no headword: "CAT" becomes "- CAT", which is
  // still the headword "- cat" in another case, and so "- - CAT". The figure counts changed lines
  // and not prefixes, so it is 3 although four were added.
  const MergedDictionary merged = MergeDictionaries({
      {"A", {{"tom", {"CAT", "~~~", "- cat"}}, {"cat", {"n. 1. a feline"}}, {"- cat", {"odd"}}}},
  });
  EXPECT_EQ(Find(merged, "tom")->lines,
            (std::vector<std::string>{"- - CAT", "- ~~~", "- - cat", "(A)"}));
  EXPECT_EQ(merged.changedLines, 3u);
  EXPECT_TRUE(merged.check.Passed());
}

TEST(DictionaryMerger, EntriesWithoutTextOrWithABadHeadwordAreLeftOut) {
  const MergedDictionary merged = MergeDictionaries({
      {"A",
       {{"empty", {}},
        {"blank", {""}},
        {"~~~", {"end mark"}},
        {"", {"no word"}},
        {"kept", {"text"}}}},
  });
  EXPECT_EQ(Headwords(merged), std::vector<std::string>{"kept"});
  // The count also takes in the two entries that have text but whose headword is empty or equal to
  // the end mark.
  EXPECT_EQ(merged.sources[0].withoutDefinition, 4u);
}

TEST(DictionaryMerger, AListedSpellingWithAccentsGetsThePlainOnesEntry) {
  // The word list is in UTF-8 while headwords are in Windows-1252, so a word has to be converted
  // before the two can be compared.
  const KnownWords known = {"café", "naïve", "résumé"};
  const MergedDictionary merged = MergeDictionaries(
      {{"WordNet",
        {{"cafe", {"n. 1. a small restaurant"}}, {"r\xE9sum\xE9", {"n. 1. a summary"}}}}},
      &known);
  EXPECT_EQ(
      Find(merged, "caf\xE9")->lines,
      (std::vector<std::string>{"also written cafe", "n. 1. a small restaurant", "(WordNet)"}));
  EXPECT_EQ(merged.accentedSpellings, 1u);  // "naïve" has no plain entry, "résumé" its own
  EXPECT_TRUE(merged.check.Passed());
}

TEST(DictionaryMerger, TheCheckFindsEachKindOfFault) {
  // These entries go straight to the check, since the merge would have repaired or dropped them.
  // Each fault occurs once: "A" repeats "a", "b" has a line equal to the headword "a", "c" has
  // nothing but its label, and "d" contains the end mark.
  const std::vector<PlainEntry> faulty = {{"a", {"x", "(S)"}},
                                          {"A", {"y", "(S)"}},
                                          {"b", {"a", "(S)"}},
                                          {"c", {"(S)"}},
                                          {"d", {"~~~", "(S)"}}};
  const DictionaryCheck check = CheckLabelledDictionary(faulty);
  EXPECT_EQ(check.duplicateHeadwords, 1u);
  EXPECT_EQ(check.linesEqualToAHeadword, 1u);
  EXPECT_EQ(check.entriesWithoutDefinition, 1u);
  EXPECT_EQ(check.malformedLines, 1u);
  EXPECT_FALSE(check.Passed());
}

// What the merge writes is what the program's dictionary list is loaded from: every headword,
// in any case, must be found at its own line and never inside another entry.
TEST(DictionaryMerger, EveryHeadwordOfTheWrittenMergeIsFoundAtItsOwnLine) {
  const KnownWords known = {"caf\xC3\xA9"};
  const MergedDictionary merged = MergeDictionaries(
      {{"WordNet",
        {{"cat", {"n. 1. a feline", "Dog"}},
         {"dog", {"n. 1. a canine"}},
         {"cafe", {"n. 1. a small restaurant"}}}},
       {"GCIDE", {{"Cat", {"an older feline"}}, {"~~~ mark", {"cat"}}, {"whom", {"pron."}}}}},
      &known);
  ASSERT_TRUE(merged.check.Passed());
  DictionaryList list;
  list.LoadFromText(WritePlainDictionary(merged.entries));
  std::ptrdiff_t line = 0;
  for (const PlainEntry& entry : merged.entries) {
    std::string upper = entry.headword;
    // Raises ASCII letters alone; the Windows-1252 byte of an accented letter stays as it is.
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    EXPECT_EQ(list.FindLine(entry.headword), line) << entry.headword;
    EXPECT_EQ(list.FindLine(upper), line) << upper;
    line += static_cast<std::ptrdiff_t>(entry.lines.size()) + 2;  // headword, lines, "~~~"
  }
  EXPECT_EQ(static_cast<std::size_t>(line), list.LineCount());
  // cat, café, cafe, dog, "~~~ mark" and whom: GCIDE's Cat is hidden.
  EXPECT_EQ(merged.entries.size(), 6u);
}

TEST(PlainDictionary, ReadsWhatItWritesAndNamesAnUnendedEntry) {
  // The blank line inside the first entry must survive the round trip, as it is the end mark and
  // not a blank that closes an entry.
  const std::vector<PlainEntry> entries = {{"cat", {"n. 1. a feline", ""}}, {"dog", {}}};
  const std::string text = WritePlainDictionary(entries);
  EXPECT_EQ(text, "cat\r\nn. 1. a feline\r\n\r\n~~~\r\ndog\r\n~~~\r\n");
  const auto read = ParsePlainDictionary(text, "d.txt");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].lines, entries[0].lines);
  // Bare LF line ends are read as well, though writing produces CR LF.
  EXPECT_EQ(ParsePlainDictionary("a\nb\n~~~\n", "d.txt")[0].lines, std::vector<std::string>{"b"});
  try {
    ParsePlainDictionary("a\r\nb\r\n~~~\r\nc\r\nd\r\n", "d.txt");
    FAIL() << "no error";
  } catch (const ToolError& error) {
    EXPECT_STREQ(error.what(), "d.txt:5: the last entry has no \"~~~\" line");
  }
}

}  // namespace
}  // namespace olvin
