/*
 * Tests how a WordNet database is turned into dictionary text, from the clean-up of glosses
 * through the making of word forms to the reports on damaged input. The text is a run of CR LF
 * lines: a headword, its lines, then a closing ~~~. The dictionary tests build the fixture
 * database once and look headwords up in a shared map. Tests that depend on order or duplicates
 * parse the text again, because the map would hide both. The broken-database tests each damage
 * their own copy of the fixture files and search the error message for the expected part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "lexicon/dictionary_builder.h"
#include "lexicon/tool_error.h"
#include "lexicon/wordnet_reader.h"
#include "platform/text.h"
#include "temp_dir.h"

namespace olvin {
namespace {

using testing::FixturePath;
using testing::TempDir;

struct Entry {
  std::string headword;
  std::vector<std::string> lines;
};

// Splits the text at CR LF; fails the test on a lone CR or LF.
std::vector<Entry> ParseEntries(const std::string& text) {
  std::vector<Entry> entries;
  // True where the next line must be a headword: at the start and just after a ~~~ line. "tom", "-
  // n. 1. male cat", "~~~" gives one entry with one line and leaves this true again. An empty text
  // gives no entries and no failure.
  bool atHeadword = true;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      break;
    }
    const std::string line = text.substr(start, end - start);
    // The search above stops only at the full pair, so a single CR or LF stays inside the line and
    // is caught here.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "lone line break in " << line;
    if (atHeadword) {
      entries.push_back({line, {}});
    } else if (line != "~~~") {
      // back() is valid because the first line is taken as a headword and so has already pushed an
      // entry.
      entries.back().lines.push_back(line);
    }
    atHeadword = line == "~~~";
    start = end + 2;
  }
  // False here means the text stopped inside an entry, for instance when the break above left the
  // loop early.
  EXPECT_TRUE(atHeadword) << "the last entry has no ~~~ line";
  return entries;
}

// Shares one build of the dictionary among its tests, which must treat it as read-only. The
// members are static because the suite set-up runs without a fixture object.
class FixtureDictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    built_ = new BuiltDictionary(BuildDictionary(ReadWordNet(FixturePath("wordnet"))));
    // Keys keep their capitals, so a test can tell "Paris" from "paris". Two entries with the same
    // spelling would fall together here, the later one winning.
    for (const Entry& entry : ParseEntries(built_->text)) entries_[entry.headword] = entry.lines;
  }
  static void TearDownTestSuite() { delete built_; }

  // Returns null for a missing headword. The pointer leads into the shared map and stays valid
  // because the map is not changed after set-up.
  static const std::vector<std::string>* Find(const std::string& headword) {
    const auto found = entries_.find(headword);
    return found == entries_.end() ? nullptr : &found->second;
  }

  static BuiltDictionary* built_;
  static std::map<std::string, std::vector<std::string>> entries_;
};

BuiltDictionary* FixtureDictionary::built_ = nullptr;
std::map<std::string, std::vector<std::string>> FixtureDictionary::entries_;

TEST(WordNetGloss, ReadsAsPlainText) {
  // Underscores and runs of blanks become one blank, a backquote becomes an apostrophe, and blanks
  // go at both ends, after "(" and before ")" or ";". The trailing CR goes too, while a
  // free-standing "*" and an empty gloss come back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"an abortion-inducing drug (trade name RU_486)",
       "an abortion-inducing drug (trade name RU 486)"},
      {" in_an_arch_manner; with playful slyness", "in an arch manner; with playful slyness"},
      {"uttering `ooh' or `aah'; \"They oohed\"", "uttering 'ooh' or 'aah'; \"They oohed\""},
      {"by chance  or unintentionally ; \"with a gesture\"  \r",
       "by chance or unintentionally; \"with a gesture\""},
      {"forbid the distribution of ( a movie or a newspaper )",
       "forbid the distribution of (a movie or a newspaper)"},
      {"a star-shaped character * used in printing", "a star-shaped character * used in printing"},
      {"", ""},
  };
  for (const auto& [gloss, plain] : cases) {
    EXPECT_EQ(PlainGloss(gloss), plain) << gloss;
  }
}

TEST_F(FixtureDictionary, EntriesHoldTheirSensesAndForms) {
  // Whole line lists are compared, so an extra, missing or reordered line fails. Sense numbers
  // start again at 1 for each part of speech, as in "Polish" with n. 1, n. 2, v. 1. They also
  // close up when a sense is left out: the second sense of "Einstein" is n. 1 under "Einsteins".
  const std::map<std::string, std::vector<std::string>> expected = {
      // Senses in index order, numbered per part of speech, examples kept; "CAT" merged in.
      {"cat",
       {"n. 1. feline mammal usually having thick soft fur; \"the cat purred\"",
        "n. 2. a method of examining body organs"}},
      // The capital of the most frequent sense heads the entry.
      {"Paris",
       {"n. 1. the capital and largest city of France",
        "n. 2. a genus of herbs of the lily family"}},
      {"Einstein",
       {"n. 1. physicist who formulated the theory of relativity",
        "n. 2. someone who has exceptional intellectual ability; \"he's no Einstein\""}},
      // Parts of speech of one word share its entry; the noun's capital wins.
      {"Polish",
       {"n. 1. the Slavic language of Poland", "n. 2. the property of being smooth and shiny",
        "v. 1. make (a surface) shine"}},
      {"run",
       {"n. 1. a score in baseball", "v. 1. move fast by using one's feet; \"Don't run!\"",
        "v. 2. be operating or running; \"The car is still running\""}},
      {"galore", {"adj. 1. in great numbers"}},
      // Irregular forms from the exception lists, with the base's senses of that part of speech.
      {"mice",
       {"plural of mouse", "n. 1. any of numerous small rodents; \"a mouse ran across the floor\"",
        "n. 2. a hand-operated electronic device"}},
      {"ran",
       {"past tense or past participle of run",
        "v. 1. move fast by using one's feet; \"Don't run!\"",
        "v. 2. be operating or running; \"The car is still running\""}},
      {"better",
       {"comparative of good", "adj. 1. having desirable or positive qualities",
        "comparative of well", "adv. 1. in a good or proper manner"}},
      {"was", {"past tense or past participle of be", "v. 1. have the quality of being"}},
      {"is", {"third person singular present of be", "v. 1. have the quality of being"}},
      {"am", {"inflected form of be", "v. 1. have the quality of being"}},
      // A listed form whose base is no lemma says only what it is.
      {"geese", {"plural of goose"}},
      // A noun and a verb form with one spelling share an entry.
      {"runs",
       {"plural of run", "n. 1. a score in baseball", "third person singular present of run",
        "v. 1. move fast by using one's feet; \"Don't run!\"",
        "v. 2. be operating or running; \"The car is still running\""}},
      // A form that is also a lemma is merged into the lemma's entry.
      {"running",
       {"n. 1. the act of running; traveling on foot at a fast pace", "present participle of run",
        "v. 1. move fast by using one's feet; \"Don't run!\"",
        "v. 2. be operating or running; \"The car is still running\""}},
      {"glasses",
       {"n. 1. optical instrument that holds a pair of lenses", "plural of glass",
        "n. 1. a brittle transparent solid"}},
      // A plural leaves out the senses that name one individual.
      {"Einsteins",
       {"plural of Einstein",
        "n. 1. someone who has exceptional intellectual ability; \"he's no Einstein\""}},
      // A phrase takes the listed form of its word.
      {"field mice", {"plural of field mouse", "n. 1. a small mouse of fields and gardens"}},
      {"gave up",
       {"past tense or past participle of give up", "v. 1. stop maintaining or insisting on"}},
      // A definition line that equals a headword is changed so that lookups find the headword.
      {"tom", {"- n. 1. male cat"}},
      {"n. 1. male cat", {"n. 1. a headword made to collide with a definition line"}},
  };
  for (const auto& [headword, lines] : expected) {
    const auto* found = Find(headword);
    // ASSERT ends the test here, since the next line would follow a null pointer.
    ASSERT_NE(found, nullptr) << headword;
    EXPECT_EQ(*found, lines) << headword;
  }
}

TEST_F(FixtureDictionary, RegularFormsWhereNoExceptionIsListed) {
  // Covers the spelling rules: a doubled consonant (stop, stopped) or none (visit, visited), a
  // dropped e (make, making), y to i (try, tried) and an added es (fix, go). In a phrase such as
  // "look up" the verb changes, not the last word. Labels differ by source: a form made by rule is
  // "past tense and past participle", while a listed one such as "ran" has "or".
  const std::pair<const char*, const char*> forms[] = {
      {"cats", "plural of cat"},
      {"boxes", "plural of box"},
      {"cities", "plural of city"},
      {"stopped", "past tense and past participle of stop"},
      {"stopping", "present participle of stop"},
      {"stops", "third person singular present of stop"},
      {"hopped", "past tense and past participle of hop"},
      {"hopping", "present participle of hop"},
      {"visited", "past tense and past participle of visit"},
      {"visiting", "present participle of visit"},
      {"made", "past tense or past participle of make"},
      {"making", "present participle of make"},
      {"makes", "third person singular present of make"},
      {"tries", "third person singular present of try"},
      {"tried", "past tense and past participle of try"},
      {"fixes", "third person singular present of fix"},
      {"being", "present participle of be"},
      {"goes", "third person singular present of go"},
      {"looks up", "third person singular present of look up"},
      {"looked up", "past tense and past participle of look up"},
      {"looking up", "present participle of look up"},
      {"given up", "past tense or past participle of give up"},
      {"happier", "comparative of happy"},
      {"bigger", "comparative of big"},
      {"largest", "superlative of large"},
      {"smaller", "comparative of small"},
      {"worst", "superlative of bad"},
      {"best", "superlative of good"},
  };
  for (const auto& [headword, label] : forms) {
    const auto* found = Find(headword);
    ASSERT_NE(found, nullptr) << headword;
    // Looks for the label anywhere in the entry, because a form may share its entry with senses or
    // with other labels.
    EXPECT_NE(std::find(found->begin(), found->end(), label), found->end()) << headword;
  }
}

TEST_F(FixtureDictionary, InventsNoFormThatIsWrongOrListedOtherwise) {
  // Forms that must be absent when no word list is given. "runned" would compete with the listed
  // "ran", "runing" lacks the doubled n, and "theory of relativities" puts the plural on the wrong
  // word. "mouses", "runed", "stoped" and "beautifuler" do appear in the next test, where a word
  // list vouches for them.
  for (const char* headword : {"runned", "runed",    "mouses",        "field mouses",
                               "gooder", "goodest",  "badder",        "bigest",
                               "maked",  "gived up", "twoer",         "beautifuler",
                               "fasts",  "faster",   "Eiffel Towers", "theory of relativities",
                               "runing", "stoped",   "bes",           "beed"}) {
    EXPECT_EQ(Find(headword), nullptr) << headword;
  }
}

// With a word list, every word that WordNet's suffix rules take back to a lemma gets an entry, also
// beside a listed or a doubled form; words the rules cannot reach still get none, and neither do
// the small-letter words that an acronym's forms would spell ("its" is no plural of "IT"), unless
// the lemma is written in small letters too ("lox" beside "LOX").
TEST_F(FixtureDictionary, KnownWordsAddTheFormsOfTheDetachmentRules) {
  // Mixes words that should gain an entry with words that should not. "cater" would need "cat" to
  // be an adjective, but it has noun senses only.
  const KnownWords known = {"mouses", "stoped", "stoping", "beautifuler", "runed", "faster",
                            "cater",  "glasss", "bigs",    "its",         "loxes"};
  std::map<std::string, std::vector<std::string>> withList;
  for (const Entry& entry :
       ParseEntries(BuildDictionary(ReadWordNet(FixturePath("wordnet")), &known).text)) {
    withList[entry.headword] = entry.lines;
  }
  // "stopped" and "mice" are not in the word list: they check that the doubled and the listed form
  // remain beside "stoped" and "mouses".
  const std::pair<const char*, const char*> added[] = {
      {"mouses", "plural of mouse"},
      {"stoped", "past tense and past participle of stop"},
      {"stoping", "present participle of stop"},
      {"beautifuler", "comparative of beautiful"},
      {"runed", "past tense and past participle of run"},
      {"stopped", "past tense and past participle of stop"},
      {"mice", "plural of mouse"},
      {"loxes", "plural of LOX"},
  };
  for (const auto& [headword, label] : added) {
    const auto found = withList.find(headword);
    ASSERT_NE(found, withList.end()) << headword;
    // The label must be the first line, so these entries open with what the form is and not with
    // senses of their own.
    EXPECT_EQ(found->second.front(), label) << headword;
  }
  // "Its" is checked as well, so the plural of "IT" may not slip in under a capital either.
  for (const char* absent : {"faster", "cater", "glasss", "bigs", "its", "Its"}) {
    EXPECT_FALSE(withList.contains(absent)) << absent;
  }
  // A word list may only add entries: each headword of the build without one must still be there.
  for (const auto& [headword, lines] : entries_)
    EXPECT_TRUE(withList.contains(headword)) << headword;
}

TEST_F(FixtureDictionary, EveryListedFormHasAnEntry) {
  std::set<std::string> headwords;
  // The comparison is made in small letters, since a listed form may have been merged into an
  // entry whose headword has a capital.
  for (const auto& [headword, lines] : entries_) headwords.insert(LowerAscii(headword));
  for (const char* part : {"noun", "verb", "adj", "adv"}) {
    std::ifstream in(FixturePath("wordnet/") + part + ".exc");
    ASSERT_TRUE(in.is_open()) << part;
    int forms = 0;
    // Reads the form as the first word of the line and drops the bases that follow. The count also
    // rises for the skipped form, because continue still runs the increment.
    for (std::string form, rest; in >> form && std::getline(in, rest); ++forms) {
      if (form == "red") continue;  // listed as its own form, and no lemma
      // The lists join the words of a phrase with underscores, while headwords have blanks:
      // "field_mice" is looked up as "field mice".
      std::replace(form.begin(), form.end(), '_', ' ');
      EXPECT_TRUE(headwords.contains(form)) << part << ": " << form;
    }
    // Without this check an empty list would pass, having tested nothing.
    EXPECT_GT(forms, 0) << part;
  }
}

TEST_F(FixtureDictionary, HeadwordsAreUniqueIgnoringCaseAndNoDefinitionLineEqualsOne) {
  // Parsed afresh because the shared map has already merged equal headwords and could not show a
  // duplicate.
  const auto entries = ParseEntries(built_->text);
  std::set<std::string> keys;
  for (const Entry& entry : entries) {
    EXPECT_TRUE(keys.insert(LowerAscii(entry.headword)).second) << entry.headword;
  }
  // A second pass is needed because a line may equal the headword of a later entry. "n. 1. male
  // cat" is a headword in the fixture, so the line under "tom" must read "- n. 1. male cat" to
  // stay apart from it.
  for (const Entry& entry : entries) {
    for (const std::string& line : entry.lines) {
      EXPECT_FALSE(keys.contains(LowerAscii(line))) << entry.headword << ": " << line;
    }
  }
}

TEST_F(FixtureDictionary, IsSortedAndTheSameEveryTime) {
  const auto entries = ParseEntries(built_->text);
  // The order ignores ASCII case, so "Paris" sorts as "paris". Equal neighbours would pass here;
  // the uniqueness test rules them out.
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return LowerAscii(a.headword) < LowerAscii(b.headword);
  }));
  // Reads and builds everything a second time, so any order that varied between builds would show
  // as a difference in the text.
  EXPECT_EQ(BuildDictionary(ReadWordNet(FixturePath("wordnet"))).text, built_->text);
}

TEST_F(FixtureDictionary, FiguresCountWhatWasWritten) {
  const auto entries = ParseEntries(built_->text);
  std::size_t lines = 0;
  // Counts label lines such as "plural of mouse" along with the senses, but not headwords or ~~~
  // lines.
  for (const Entry& entry : entries) lines += entry.lines.size();
  const DictionaryFigures& figures = built_->figures;
  EXPECT_EQ(figures.entries, entries.size());
  // Each entry counts as either a lemma or a form. One that is both, such as "running", must not
  // be counted twice.
  EXPECT_EQ(figures.lemmaEntries + figures.formEntries, entries.size());
  EXPECT_EQ(figures.definitionLines, lines);
}

// A copy of the fixture database with one file replaced.
class BrokenDatabase : public ::testing::Test {
 protected:
  // Without a recursive option, copy takes the files that lie directly in the directory. dir_ is
  // declared further down but is already constructed when this body runs.
  BrokenDatabase() { std::filesystem::copy(FixturePath("wordnet"), dir_.Path() / "wordnet"); }
  std::filesystem::path File(const std::string& name) const {
    return dir_.Path() / "wordnet" / name;
  }

  // Returns the message of the ToolError. "no error" contains none of the expected texts, so a
  // read that succeeds fails the test; an exception of another type passes through and fails it
  // too.
  std::string ReadError() const {
    try {
      ReadWordNet(dir_.Path() / "wordnet");
    } catch (const ToolError& error) {
      return error.what();
    }
    return "no error";
  }

  TempDir dir_;
};

TEST_F(BrokenDatabase, NamesTheFileAndLine) {
  // One byte more in the first synset moves every later line away from its offset.
  std::string data = testing::ReadBytes(File("data.verb"));
  data.replace(data.find("feet"), 4, "feeet");
  testing::WriteBytes(File("data.verb"), data);
  EXPECT_NE(ReadError().find("data.verb:4: offset 227 is not the line's position 228"),
            std::string::npos)
      << ReadError();
}

TEST_F(BrokenDatabase, ReportsAnIndexThatPointsNowhere) {
  std::string index = testing::ReadBytes(File("index.adv"));
  // The new offset has the same eight digits' width, so the line keeps its form and only the
  // target is wrong.
  index.replace(index.rfind("00000141"), 8, "00000001");
  testing::WriteBytes(File("index.adv"), index);
  EXPECT_NE(ReadError().find("index.adv:5: no synset at offset 00000001"), std::string::npos)
      << ReadError();
}

TEST_F(BrokenDatabase, ReportsEmptyMalformedAndBinaryFiles) {
  // An empty data file is not itself an error; it shows when the index looks for its first synset.
  // The binary case gives its length, 9, because it starts with a zero byte that would otherwise
  // end the string at once. In the index.verb case two synsets are announced but one offset
  // follows.
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"data.noun", "", "index.noun:3: no synset at offset "},
      {"data.adj", std::string("\x00\xff\x7f junk\n", 9), "data.adj:1: "},
      {"data.adv", "00000000 02 r 05 well 0 | too few words\n",
       "data.adv:1: word count does not fit"},
      {"index.verb", "run v 2 0 1 0 00000141\n", "index.verb:1: synset count does not fit"},
      {"index.adv", "fast r 0 0 0 0\n", "index.adv:1: a lemma needs at least one sense"},
      {"verb.exc", "ran\n", "verb.exc:1: an exception needs a form and a base"},
  };
  for (const auto& [file, content, expected] : cases) {
    const std::string original = testing::ReadBytes(File(file));
    testing::WriteBytes(File(file), content);
    EXPECT_NE(ReadError().find(expected), std::string::npos) << file << ": " << ReadError();
    // Puts the file back so that the next case has exactly one damaged file.
    testing::WriteBytes(File(file), original);
  }
}

TEST_F(BrokenDatabase, ReportsAMissingFileOrADirectory) {
  std::filesystem::remove(File("adj.exc"));
  EXPECT_NE(ReadError().find("adj.exc"), std::string::npos) << ReadError();
  // Puts a directory under the name of the removed file, so the name exists but cannot be read as
  // a list. The report must say so.
  std::filesystem::create_directory(File("adj.exc"));
  EXPECT_NE(ReadError().find("adj.exc: is a directory"), std::string::npos) << ReadError();
}

}  // namespace
}  // namespace olvin
