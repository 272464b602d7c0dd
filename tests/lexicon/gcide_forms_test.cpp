#include "lexicon/gcide_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace olvin {
namespace {

using Listed = std::tuple<std::string, std::string, std::string, std::string, bool>;

std::vector<Listed> ListedIn(const char* article) {
  std::vector<Listed> listed;
  for (const ListedForm& form : ListedForms(article)) {
    listed.emplace_back(form.form, form.label, form.base, std::string(form.pos), form.pronounCase);
  }
  return listed;
}

// A pronoun's table: each case belongs to the nominative before it, a second spelling ("or")
// keeps the labels of the first, pronunciations in parentheses are skipped, and the braces of the
// etymology and of the senses are no forms.
TEST(GcideForms, APronounsCasesBelongToTheirNominative) {
  const std::vector<Listed> expected = {
      {"Har", "possessive of", "Sho", "pron.", true},
      {"Hars", "possessive of", "Sho", "pron.", true},
      {"Har", "objective case of", "Sho", "pron.", true},
      {"Thir", "possessive of", "Thoy", "pron.", true},
      {"Thirs", "possessive of", "Thoy", "pron.", true},
      {"Thom", "objective case of", "Thoy", "pron.", true},
  };
  EXPECT_EQ(ListedIn("Sho \\Sho\\, pron. [sing. nom. {Sho}; poss. {Har}. or {Hars}; obj.\n"
                     "   {Har}; pl. nom. {Thoy}; poss. {Thir}or {Thirs} (th[=a]rz); obj.\n"
                     "   {Thom}.] [OE. sho, fr. {Sha}.]\n   1. The one spoken of; see {Hars}.\n"),
            expected);
  // A table right after the part of speech, without brackets; "Possess." and "object." spelled
  // out; a table without a nominative belongs to the headword.
  EXPECT_EQ(ListedIn("Thoy \\Thoy\\ ([th][=a]), pron. pl.; poss. {Thirs}; obj. {Thom}.\n"
                     "   [Icel. thoy.]\n   The plural of sho.\n"),
            (std::vector<Listed>{{"Thirs", "possessive of", "Thoy", "pron.", true},
                                 {"Thom", "objective case of", "Thoy", "pron.", true}}));
  EXPECT_EQ(ListedIn("Wha \\Wha\\, pron. [Possess. {whase}; object. {Wham}.] [OE. wha.]\n"),
            (std::vector<Listed>{{"whase", "possessive of", "Wha", "pron.", true},
                                 {"Wham", "objective case of", "Wha", "pron.", true}}));
}

TEST(GcideForms, AVerbsNounsAndAdjectivesForms) {
  EXPECT_EQ(ListedIn("Gorp \\Gorp\\, v. t. [imp. & p. p. {Garp}; p. pr. & vb. n.\n"
                     "   {Gorping}.]\n   To gulp.\n"),
            (std::vector<Listed>{{"Garp", "past tense and past participle of", "Gorp", "v.", false},
                                 {"Gorping", "present participle of", "Gorp", "v.", false}}));
  EXPECT_EQ(ListedIn("Fut \\Fut\\ (f[oo^]t), n.; pl. {Fet} (f[=e]t).\n   See {Futs}.\n"),
            (std::vector<Listed>{{"Fet", "plural of", "Fut", "n.", false}}));
  EXPECT_EQ(ListedIn("Bigg \\Bigg\\, a. [Compar. {Bigger}; superl. {Biggest}.]\n   Large.\n"),
            (std::vector<Listed>{{"Bigger", "comparative of", "Bigg", "adj.", false},
                                 {"Biggest", "superlative of", "Bigg", "adj.", false}}));
}

TEST(GcideForms, CrossReferencesAndBrokenTextListNothing) {
  for (const char* article : {
           "Hors \\Hors\\, pron.\n   See the Note under {Har}, pron.\n",
           "Plod \\Plod\\, n. [AS. {plod}, a {walk}.] pl. {Plodz}.\n",
           "Plod \\Plod\\, n. {Tib plod}, to walk.\n",
           "No respelling, poss. {Hars}\n",
           "Sho \\Sho\\, pron. [poss. {Har",
           "Sho \\Sho\\, pron. [poss. (h",
           "\\\\ [ { } ] ; (",
           "",
       }) {
    EXPECT_EQ(ListedIn(article), std::vector<Listed>{}) << article;
  }
}

}  // namespace
}  // namespace olvin
