// Turns the article text of a dictd source into plain senses that read like WordNet's: the part of
// speech, the definition, its examples; no pronunciation, etymology, quotation authors or source
// tags ("[1890 Lexicon]"); cross-references ("{Felis}") become plain words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvin {

enum class DictdMarkup {
  Gcide,  // headword \pro*nun"ci*a*tion\, pos. [etymology] then numbered senses
  Plain,  // a first paragraph of headwords, then paragraphs of text (Jargon File, FOLDOC, ...)
};

struct CleanSense {
  std::string pos;   // "n.", "v.", "adj.", "adv.", "conj.", ...; empty when the source says none
  std::string text;  // one line, UTF-8
  bool subsense = false;  // "(a) ...", under the sense before it
};

// The senses of one article, in order. Senses marked obsolete ("[Obs.]") are left out, as are
// usage notes, synonym lists, phrases under the headword and quotations. Input of any bytes is
// taken; the text comes back as it came (UTF-8 or not), on single lines.
std::vector<CleanSense> CleanArticle(DictdMarkup markup, std::string_view article);

// Whether the article defines headword. GCIDE's index also sends a word to the articles whose
// header lists it among other words' forms ("Theirs" to "She") or in a phrase ("To" to "Foot"):
// an article defines the words it opens with or names before a respelling ("Colour
// \\Col"our\\"), and the irregular forms it lists in braces that begin as it does ("Redraw
// ... {Redrew}"), but not a pronoun's cases ("You ... {Yours}"). Any article of another markup
// defines its headword.
bool DefinesHeadword(DictdMarkup markup, std::string_view article, std::string_view headword);

// One line of source text made plain: GCIDE codes become letters (for Gcide), "{x}" becomes x,
// bracketed notes and "--Author" attributions go, white space collapses to single blanks.
std::string CleanLine(DictdMarkup markup, std::string_view text);

}  // namespace olvin
