// The forms that a GCIDE article's header lists in braces under their grammatical labels: "She
// \She\, pron. [sing. nom. {She}; poss. {Her}, or {Hers}; ... pl. nom. {They}; poss. {Their} or
// {Theirs}; obj. {Them}.]", "Go ... [imp. {Went}; p. p. {Gone}]", "Foot ... n.; pl. {Feet}".
// Some words (theirs) are listed only there, with no article of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvin {

struct ListedForm {
  std::string form;          // as the braces hold it, codes replaced: "Theirs"
  std::string label;         // what comes before the base: "possessive of", "past tense of"
  std::string base;          // the word it is a form of: the pronoun's nominative ("They") when the
                             // table names one, else the article's headword ("She", "Go")
  std::string_view pos;      // the senses of the base that go with the form: "pron.", "v.", ...
  bool pronounCase = false;  // a possessive or objective: a word of its own, never its base's
};

// In header order. A brace is a listed form only when nothing but labels ("poss.", "p. p.",
// "imp. &"), pronunciations in parentheses and "or" stand between it and the delimiter before it,
// so cross-references in the etymology and the senses ("See {Her}") are none.
std::vector<ListedForm> ListedForms(std::string_view article);

}  // namespace olvin
