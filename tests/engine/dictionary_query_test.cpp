#include "engine/dictionary_query.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "recording_window.h"

namespace olvin {
namespace {

using testing::MakeDictionary;
using testing::RecordingWindow;

struct TermCase {
  std::string input;
  std::string term;
};

TEST(PrepareQueryTerm, ReducesQueriesToTheirTerm) {
  const std::vector<TermCase> cases = {
      {"what is a cat", "cat"},
      {"what is an apple", "apple"},
      {"what is the meaning of life", "life"},
      {"define cat", "cat"},
      {"who is einstein", "einstein"},
      {"what are the beatles", "beatles"},
      {"what is the moon", "moon"},
      {"where is the eiffel tower", "eiffel tower"},
      {"what is love", "love"},
      {"where is paris", "paris"},
      {"define Cat", "cat"},
      {"what is a CAT", "cat"},
      {"  define cat \t", "cat"},
      {"define who is einstein", "einstein"},  // two rules fire, one after the other
      {"define \xC9"
       "clair",
       "\xC9"
       "clair"},  // only A-Z are lowercased
      // The quirks of cutting from the start.
      {"What is a cat", "What is a cat"},  // no phrase: left exactly as typed
      {"apple", "apple"},
      {"apple ", "apple "},  // not trimmed without a phrase
      {"   ", "   "},
      {"so what is a cat", " a cat"},  // the phrase is found, but ten characters go from the start
      {"what is a ", "a"},             // trimmed to "what is a", so "what is " strips it
      {"what is the meaning of", ""},  // 22 characters, 23 removed
      {"define what is a cat", "t is a cat"},
      {"~~~", "~~~"},
  };
  for (const TermCase& c : cases) {
    RecordingWindow window;
    window.input = c.input;
    PrepareQueryTerm(window);
    EXPECT_EQ(window.input, c.term) << "input \"" << c.input << "\"";
  }
}

TEST(PrepareQueryTerm, WritesEveryStepBackToTheInputBox) {
  RecordingWindow window;
  window.input = " what is a Cat ";
  PrepareQueryTerm(window);
  EXPECT_EQ(window.log,
            (std::vector<std::string>{"SetInputText( what is a cat )",
                                      "SetInputText(what is a cat)", "SetInputText(cat)"}));

  RecordingWindow plain;
  plain.input = "Apple ";
  PrepareQueryTerm(plain);
  EXPECT_TRUE(plain.log.empty()) << "text without a phrase is not rewritten";
}

constexpr std::string_view QueryDictionary =
    "Cat\n"              // 0
    "A small animal.\n"  // 1
    "It purrs.\n"        // 2
    "~~~\n"              // 3
    "Apple\n"            // 4
    "A fruit.\n"         // 5
    "~~~\n"              // 6
    "\n"                 // 7
    "~~~\n"              // 8
    "Lonely\n"           // 9
    "~~~\n"              // 10
    "   \n"              // 11
    "Blanks.\n"          // 12
    "~~~\n"              // 13
    "Zebra\n"            // 14
    "Striped.\n";        // 15, no "~~~" after the last entry

struct QueryCase {
  std::string input;
  std::optional<std::size_t> line;
  std::vector<std::string> printed;
};

TEST(AnswerDictionaryQuery, PrintsTheEntryFromTheMatchingLine) {
  const auto dictionary = MakeDictionary(QueryDictionary);
  const std::vector<QueryCase> cases = {
      {"what is a cat", 0, {"Cat", "A small animal.", "It purrs."}},
      {"define Cat", 0, {"Cat", "A small animal.", "It purrs."}},
      {"apple", 4, {"Apple", "A fruit."}},
      {"APPLE", 4, {"Apple", "A fruit."}},
      {"a small animal.", 1, {"A small animal.", "It purrs."}},  // any line can match
      {"~~~", 3, {"~~~", "Apple", "A fruit."}},
      {"what is the meaning of", 7, {""}},  // the empty term finds the first empty line
      {"who is lonely", 9, {"Lonely"}},
      {"   ", 11, {"   ", "Blanks."}},  // blanks alone are looked up
      {"zebra", 14, {"Zebra", "Striped."}},
      {"apple ", std::nullopt, {}},
      {"What is a cat", std::nullopt, {}},
      {"so what is a cat", std::nullopt, {}},
      {"dog", std::nullopt, {}},
  };
  for (const QueryCase& c : cases) {
    RecordingWindow window;
    window.input = c.input;
    EXPECT_EQ(AnswerDictionaryQuery(window, *dictionary), c.line) << "input \"" << c.input << "\"";
    EXPECT_EQ(window.output, c.printed) << "input \"" << c.input << "\"";
  }
}

TEST(AnswerDictionaryQuery, AnEmptyBoxIsNotLookedUp) {
  const auto dictionary = MakeDictionary("\n~~~\n");
  RecordingWindow window;
  EXPECT_EQ(AnswerDictionaryQuery(window, *dictionary), std::nullopt);
  EXPECT_TRUE(window.log.empty());
}

TEST(AnswerDictionaryQuery, LeavesTheTermInTheBoxForTheFallback) {
  const auto dictionary = MakeDictionary(QueryDictionary);
  RecordingWindow window;
  window.input = "define educate me";
  EXPECT_EQ(AnswerDictionaryQuery(window, *dictionary), std::nullopt);
  EXPECT_EQ(window.input, "educate me");
}

// Only an exact end line ends an entry: lines that hold "~~~" with a blank before or after it
// are definition lines.
TEST(PrintEntry, AlwaysPrintsTheFirstLineAndStopsBeforeTheNextEnd) {
  struct PrintCase {
    std::string_view text;
    std::size_t line;
    std::vector<std::string> printed;
  };
  const std::vector<PrintCase> cases = {
      {QueryDictionary, 3, {"~~~", "Apple", "A fruit."}},
      {QueryDictionary, 10, {"~~~", "   ", "Blanks."}},
      {QueryDictionary, 15, {"Striped."}},
      {QueryDictionary, 16, {""}},  // past the end a line reads as empty
      {"Tilde\n~~~ \n ~~~\n~~~~\nmore\n~~~\nNext\n~~~\n",
       0,
       {"Tilde", "~~~ ", " ~~~", "~~~~", "more"}},
  };
  for (const PrintCase& c : cases) {
    const auto dictionary = MakeDictionary(c.text);
    RecordingWindow window;
    PrintEntry(window, *dictionary, c.line);
    EXPECT_EQ(window.output, c.printed)
        << "line " << c.line << " of \"" << c.text.substr(0, 12) << "\"";
  }
}

}  // namespace
}  // namespace olvin
