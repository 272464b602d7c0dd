/*
 * Checks how raw dictionary articles become plain text, from single bracket codes up to whole
 * articles. The first tests cover the small decisions: which codes stand for letters, and which
 * strings are respellings. Later ones cover a cleaned line, then an article cut into senses, where
 * both decisions show again in the results. A markup argument selects the rules, so the same bytes
 * can give different senses under Gcide and Plain. Article tests compare through one helper that
 * flattens senses to strings, and no state passes from one test to the next.
 */
#include "lexicon/markup_cleaner.h"

#include <gtest/gtest.h>

#include "lexicon/gcide_codes.h"

namespace olvin {
namespace {

// Codes are replaced one by one, and text in brackets that is no known code must come back
// unchanged, brackets included, because a later step decides whether to drop it. A lone "[" or "]"
// survives as well.
TEST(GcideCodes, BecomeTheirLetters) {
  // The side on which the mark stands matters: "[^o]" is a circumflex and gives "ô", while "[a^]"
  // is a breve and gives a bare "a". Macrons, dots and hyphens also fall away, but acutes,
  // umlauts, cedillas and tildes are kept in the letter. Greek letters become their names.
  const std::pair<const char*, const char*> cases[] = {
      {"vel['e]", "velé"},
      {"pl[\"o]mb", "plömb"},
      {"tra[\"i]sk", "traïsk"},
      {"mo[,c]arn", "moçarn"},
      {"[^o]vrin", "ôvrin"},
      {"wi[~n]ak", "wiñak"},
      {"z[a^]b", "zab"},
      {"v[=e]", "ve"},
      {"[.a]", "a"},
      {"[-e]", "e"},
      {"[ae]lb", "ælb"},
      {"[OE]lmik", "Œlmik"},
      {"[th]orp", "thorp"},
      {"[eth]", "ð"},
      {"[alpha] and [Omega]", "alpha and Omega"},
      {"40[deg]", "40°"},
      {"[sect] 4", "§ 4"},
      {"[1890 Lexicon]", "[1890 Lexicon]"},  // no code: left to the bracket rule
      {"[Obs.]", "[Obs.]"},
      {"[x]", "[x]"},
      {"[", "["},
      {"a]", "a]"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(ReplaceGcideCodes(source), expected) << source;
  }
}

// The cleaner drops a parenthesis that holds a respelling and keeps other ones, so a wrong answer
// here either leaves sound codes in an entry or loses real text such as "(Zoöl.)".
TEST(GcideCodes, TellARespellingFromText) {
  // A double quote counts as a stress mark inside a word, as in pim"bel, but not at the edges of a
  // quoted phrase. A question mark alone proves nothing; it needs other marks around it. Accents
  // that belong to the spelling, as in vel['e], do not make a respelling.
  const std::pair<const char*, bool> cases[] = {
      {"v[aum]r*m[aum]k\"t[i^]*an", true},  // sound codes and marks
      {"v[i^]b", true},                     // a breve alone
      {"pl[=o]\"b[=o]z", true},             // a macron alone
      {"pim\"bel", true},                   // a stress mark alone
      {"-shk[aum]t", true},
      {"-pl?*d?\"sh?n", true},  // a sound the source could not write
      {"?", false},
      {"Zo[\"o]l.", false},  // an umlaut is a letter's own accent
      {"Zool.", false},
      {"as, \"Plob the wib.\"", false},
      {"vel['e]", false},
      {"x, y", false},
  };
  for (const auto& [text, respelling] : cases) {
    EXPECT_EQ(IsRespelling(text), respelling) << text;
  }
}

// Codes have to be told from bracketed remarks: "m[ae]st" keeps its letter, while "[Obs.]" goes
// with its brackets. In the nested etymology the inner "[=a]" must not close the outer bracket, or
// "varmere]" would be left in front of "Steep".
TEST(MarkupCleaner, MakesOneLineOfPlainText) {
  // Under Gcide, two dashes set directly against a name open a citation that is cut, while dashes
  // followed by a blank stay, as in "-- as, the wib". Plain has no such rule and leaves "--C"
  // alone. A double quote is removed as a stress mark within braces, but kept as a quotation mark
  // or an inch sign elsewhere.
  const std::tuple<DictdMarkup, const char*, const char*> cases[] = {
      {DictdMarkup::Gcide, "A beast. [1890 Lexicon]", "A beast."},
      {DictdMarkup::Gcide, "See {Wib}, and {Tiger wib}.", "See Wib, and Tiger wib."},
      {DictdMarkup::Gcide, "To tear off. \"Till the wib parts us.\" --Sir Q. Varmak.",
       "To tear off. \"Till the wib parts us.\""},
      {DictdMarkup::Gcide, "said of wibs; -- as, the wib", "said of wibs; -- as, the wib"},
      // A passage cited in parentheses goes alone; the text after it stays.
      {DictdMarkup::Gcide, "A fish of the old tales (--Mab. ii. 4and --Plo. iv. 9) as lucky.",
       "A fish of the old tales as lucky."},
      {DictdMarkup::Gcide, "Walk on slowly. (--Varmak.) It rained.", "Walk on slowly. It rained."},
      {DictdMarkup::Gcide, "The barn. (--Ode iv. 19.). Hay... that", "The barn. Hay... that"},
      {DictdMarkup::Gcide, "  A  word \n  split   over\tlines  ", "A word split over lines"},
      {DictdMarkup::Gcide, "[L. varmakus, p. p. of [=a]varmere] Steep", "Steep"},
      {DictdMarkup::Gcide, "Broken ([Colloq.]) off [Obs.]", "Broken off"},
      {DictdMarkup::Gcide, "\\Var*mak\"\\ Sudden", "Sudden"},
      {DictdMarkup::Gcide, "s[=u]n and m[ae]st", "sun and mæst"},
      {DictdMarkup::Gcide, "unclosed [bracket stays", "unclosed [bracket stays"},
      // Respellings in parentheses go, other parentheses stay.
      {DictdMarkup::Gcide, "pl. E. {Plobos} (pl[=o]\"b[=o]z), It. {Plobi}. A drum",
       "pl. E. Plobos, It. Plobi. A drum"},
      {DictdMarkup::Gcide, "(Zo[\"o]l.) A beetle (v[i^]b) (x, y", "(Zoöl.) A beetle (x, y"},
      // Run-on forms lose their stress and syllable marks.
      {DictdMarkup::Gcide, "small ropes. -- {Tam\"a*wick`er}, n.",
       "small ropes. -- Tamawicker, n."},
      {DictdMarkup::Gcide, "-- {Blor\"*vish*ness}, n. -- {Re*plo`di*fa\"tion} (-pl?*d?\"sh?n), n.",
       "-- Blorvishness, n. -- Replodifation, n."},
      {DictdMarkup::Gcide, "as, \"Plob the wib.\" 5\" long", "as, \"Plob the wib.\" 5\" long"},
      // A decimal point keeps the blank before it.
      {DictdMarkup::Gcide, "a weight equal to .40271 of a plob .",
       "a weight equal to .40271 of a plob."},
      {DictdMarkup::Plain, "<architecture, processor> The part that {computes}.",
       "The part that computes."},
      {DictdMarkup::Plain, "A -- B --C", "A -- B --C"},
  };
  for (const auto& [markup, source, expected] : cases) {
    EXPECT_EQ(CleanLine(markup, source), expected) << source;
  }
}

// Flattens each sense to "pos|text", with "sub|" before the text of a subsense, so that one string
// comparison covers all three fields. A sense without a part of speech starts with the bar, as in
// "|Strange.".
std::vector<std::string> Lines(const std::vector<CleanSense>& senses) {
  std::vector<std::string> lines;
  for (const CleanSense& sense : senses) {
    // The parentheses around the conditional are needed: "+" binds tighter than "?:", so without
    // them the whole concatenation would become the condition.
    lines.push_back(sense.pos + "|" + (sense.subsense ? "sub|" : "") + sense.text);
  }
  return lines;
}

TEST(MarkupCleaner, KeepsTheSensesOfAGcideArticle) {
  const std::string article =
      "Glimmet \\Glim\"met\\ (gl[i^]m\"m[~e]t), n. [F. glimette, fr. L.\n"
      "   glimetta. See {Glim}.]\n"
      "   1. Something that holds a light and shields it; as, a paper\n"
      "      glimmet. \"He raised the glimmet high.\" --A. Poet.\n"
      "      [1890 Lexicon]\n"
      "\n"
      "   2. (Arch.)\n"
      "      (a) A small dome on a barn, to let light in.\n"
      "      (b) A beacon's top. [Obs.]\n"
      "      [1890 Lexicon]\n"
      "\n"
      "         A quotation, indented deeper than any sense.\n"
      "                                                  --Someone.\n"
      "\n"
      "   3. A signal lamp. [Obs.]\n"
      "\n"
      "   Note: A note on usage that the entry leaves out.\n"
      "\n"
      "   Syn: glim; light.\n"
      "\n"
      "   {Dark glimmet}, a glimmet with a shutter.\n";
  // Sense 1 is joined over its wrapped lines and loses its citation and source tag. "(Arch.)"
  // stands alone because a lettered subsense follows it. Subsense (b) and sense 3 are left out as
  // obsolete, and the deep quotation, the note, the synonyms and the closing phrase give no lines.
  EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, article)),
            (std::vector<std::string>{
                "n.|Something that holds a light and shields it; as, a paper glimmet. \"He "
                "raised the glimmet high.\"",
                "n.|(Arch.)", "n.|sub|(a) A small dome on a barn, to let light in."}));
}

// The source's tags are reduced to a short set: "a." and "p. a." become "adj.", "v. t. & i."
// becomes "v.", and "prop. n." becomes "n.". With no tag the part of speech stays empty, and the
// text is still a sense.
TEST(MarkupCleaner, ReadsThePartOfSpeechAfterThePronunciation) {
  const std::pair<const char*, const char*> cases[] = {
      {"Vell \\Vell\\, a. Being at a distance.\n", "adj.|Being at a distance."},
      {"Vell \\Vell\\, adv. Over there.\n", "adv.|Over there."},
      {"Pim \\Pim\\ (p[=i]m), interj. Hark! Listen!\n", "interj.|Hark! Listen!"},
      {"Tha \\Tha\\ (x, y), definite article. Set before nouns.\n", "art.|Set before nouns."},
      {"Zib \\Zib\\, v. t. To leap.\n", "v.|To leap."},
      {"Glar \\Glar\\, Glaur \\Glaur\\, n. A colour.\n", "n.|A colour."},
      {"Narb \\Narb\\ Strange.\n", "|Strange."},
      {"No pronunciation here\n   1. A sense all the same.\n", "|A sense all the same."},
      // Another spelling after a respelling in parentheses.
      {"Varmak \\Var\"mak\\ (v[aum]r\"m[aum]k; -shk[aum]t),\nVarmaktian "
       "\\Var*mak\"ti*an\\ (v[aum]r*m[aum]k\"t[i^]*an), a.\n   Of Varmak.\n",
       "adj.|Of Varmak."},
      {"Frob \\Frob\\, v. t. & i. To twiddle a knob.\n", "v.|To twiddle a knob."},
      {"Plud \\Plud\\, imp. & p. p. of Plid.\n", "imp.|of Plid."},
      {"Quillon \\Quil*lon\"\\, prop. n. A made-up town.\n", "n.|A made-up town."},
      {"Bewibbled \\Be*wib\"bled\\, p. a. Set in a muddle.\n", "adj.|Set in a muddle."},
      // dictd ends an article where the next headword begins, which may follow the last tag.
      {"Grelmite \\Grel\"mite\\, n. A soft grey stone.\n   [1890 Lexicon] Grelmish\n",
       "n.|A soft grey stone."},
      {"Narb \\Narb\\, a. [L. narbus] Strange\n", "adj.|Strange"},
  };
  for (const auto& [article, expected] : cases) {
    // Comparing with a one-element vector also fails when an article yields an extra sense, such
    // as a leftover of its header or the next headword after the last tag.
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, article)), std::vector<std::string>{expected})
        << article;
  }
}

// A field label or a plural that the header leaves before numbered senses is no sense of its own.
TEST(MarkupCleaner, PutsWhatTheHeaderLeavesBeforeTheFirstSense) {
  // What follows the header decides: before a numbered sense the label is put in front of that
  // sense's text, but before lettered subsenses "(Zool.)" keeps a line to itself. In "pl.
  // {Plobbys} (-b[i^]z)." the respelling goes together with the blank before it, leaving "pl.
  // Plobbys.".
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Zarn \\Zarn\\, n. (Egypt. Arch[ae]ol.)\n   1. A clay lamp.\n\n   2. A charm.\n",
       {"n.|(Egypt. Archæol.) A clay lamp.", "n.|A charm."}},
      {"Plobby \\Plob\"by\\, n.; pl. {Plobbys} (-b[i^]z).\n   1. A shed.\n\n   2. A hut.\n",
       {"n.|pl. Plobbys. A shed.", "n.|A hut."}},
      {"Wib \\Wib\\, n. (Zool.)\n   (a) A small bird.\n   (b) A wader.\n",
       {"n.|(Zool.)", "n.|sub|(a) A small bird.", "n.|sub|(b) A wader."}},
      {"Fobby \\Fob\"by\\, n.; pl. {Fobbies}. A dreamer.\n", {"n.|pl. Fobbies. A dreamer."}},
  };
  for (const auto& [article, expected] : cases) {
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, article)), expected) << article;
  }
}

// Sources wrap lines at a slash and after a cross-reference too; such a break is no blank.
TEST(MarkupCleaner, JoinsLinesWrappedInsideAWord) {
  // The cases come in near pairs, because a slash at a line end does not settle the matter: "and/"
  // joins "or", but the closing slash of "/tam'wik/" keeps its blank before "as in". After a
  // brace, an ending such as "s" or "ing" is attached as it stands, giving "twiddleing", while the
  // word "is" stays apart.
  const std::pair<const char*, const char*> cases[] = {
      {"the list in /\n    var/frob.", "the list in /var/frob."},
      {"pronounced /\n    blor'vee/!", "pronounced /blor'vee/!"},
      {"at http://\n    www.example.org/.", "at http://www.example.org/."},
      {"at http://www.example.org/~acm/\n    helloworld/).",
       "at http://www.example.org/~acm/helloworld/)."},
      {"see http://www.example.org/\n    for more", "see http://www.example.org/ for more"},
      {"the raw/rare/\n    cooked way, and/\n    or", "the raw/rare/cooked way, and/or"},
      {"that's /tam'wik/\n    as in", "that's /tam'wik/ as in"},
      {"the hills /\n    And the sea", "the hills / And the sea"},
      {"\\/ \\/\n    |", "\\/ \\/ |"},
      {"{stray packet}\n    s can", "stray packets can"},
      {"{twiddle}\n    ing. This", "twiddleing. This"},
      {"{grobber}\n    is", "grobber is"},
      {"wield {FROB\n    }s.", "wield FROBs."},
  };
  for (const auto& [wrapped, joined] : cases) {
    // The fragment is set as an indented paragraph below a headword "x", so the wrap is handled by
    // the article reader. No part of speech is given, hence the bare "|" in front of the expected
    // text.
    const std::string article = std::string("x\n\n    ") + wrapped + "\n";
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Plain, article)),
              std::vector<std::string>{std::string("|") + joined})
        << wrapped;
  }
}

TEST(MarkupCleaner, KeepsTheParagraphsOfAPlainArticle) {
  const std::string article =
      "frob\n"
      " v.\n"
      "\n"
      "    [from the name of a knob]\n"
      "\n"
      "    1. To fiddle with a {knob}\n"
      "    idly.\n"
      "\n"
      "    2. To tweak a setting.\n"
      "\n"
      "    G\n";  // the heading of the next letter's entries
  // The "v." on the line below the headword applies to both numbered senses. The bracketed origin
  // gives no sense, and neither does the lone letter at the end.
  EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Plain, article)),
            (std::vector<std::string>{"v.|To fiddle with a knob idly.", "v.|To tweak a setting."}));
}

// GCIDE's index also names the articles that list a word as another's form or in a table.
TEST(MarkupCleaner, TellsTheArticlesThatDefineAHeadword) {
  // A headword counts when it stands before a respelling in the article's header, also as the
  // second spelling ("Glaur") and with its codes resolved ("Velé"). It must match as a whole, so
  // "Tibble" does not define "Tib", and a header in a later paragraph does not count. A verb's
  // listed form, "repled", is accepted, but a pronoun's listed case is not.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Tib \\Tib\\ (?, emphatic), prep.\n   [AS. t[=i]b] Toward.\n", "Tib", true},
      {"Plod \\Plod\\ (pl[o^]d), n.; pl. {Plodz}.\n   {Tib plod}, to walk.\n", "Tib", false},
      {"Sho \\Sho\\, pron. [poss. {Thir} or {Thirs}]\n", "Thirs", false},
      {"Glar \\Glar\"\\, Glaur \\Glaur\"\\, n.\n   A hue.\n", "Glaur", true},
      {"Vel['e] \\Ve*l['e]\"\\, n.\n   A tea house.\n", "Velé", true},
      {"Sal plobbiac \\Sal plob*bi\"ac\\, n.\n", "Sal plobbiac", true},
      {"Plobbiac \\Plob*bi\"ac\\, n.\n\nSal plobbiac \\x\\\n", "Sal plobbiac", false},
      {"No pronunciation here\n   1. A sense.\n", "no", true},
      {"Tibble \\Tib\"ble\\, n.\n", "Tib", false},
      {"Replud \\Re*plud\"\\, v. t. [imp. {Repled}; p. p. {Repludded}]\n", "repled", true},
      {"Ho \\Ho\\, pron. [poss. {Hos}; pl. {Thoy}]\n", "Hos", false},
      // A pronoun's case is a word of its own, however alike it begins.
      {"Yoo \\Yoo\\, pron. [Possess. {Yoor} or {Yoors}; obj. {Yoo}.]\n", "Yoors", false},
  };
  for (const auto& [article, headword, own] : cases) {
    EXPECT_EQ(DefinesHeadword(DictdMarkup::Gcide, article, headword), own) << headword;
  }
  // Plain articles are not held to this test: the headword is accepted though the text never
  // mentions it.
  EXPECT_TRUE(DefinesHeadword(DictdMarkup::Plain, "frob\n v.\n", "kluge"));
}

// Broken markup, stray bytes and NULs: the senses that can be read come back whole, each on one
// line, their bytes as they came.
TEST(MarkupCleaner, TakesAnyBytes) {
  using namespace std::literals;
  using Senses = std::vector<std::string>;
  // The "sv" and "s" suffixes carry the length of the literal; a plain literal would be cut at its
  // first NUL and the case would test less than it shows. When editing, keep a character that is
  // no hex digit after a "\x" escape, since the escape takes in every hex digit that follows.
  const struct {
    std::string_view article;
    // The two expectations differ where the layouts do: "n." after a respelling is read only by
    // Gcide, and "v." on its own line only by Plain. In the last case Gcide drops sense 2 as
    // obsolete but still keeps its subsense (a), while Plain does not mark that as a subsense.
    Senses gcide;
    Senses plain;
  } cases[] = {
      {""sv, {}, {}},
      {"\\"sv, {}, {}},
      {"\\\\\\"sv, {"|\\"}, {}},
      {"[[[[ ]"sv, {}, {}},
      {"x\n\n\n"sv, {}, {}},
      {"\0\0\n\0 1. \0\0"sv, {}, {}},
      {"\xff\xfe\n 1. \xc3"sv, {"|\xc3"}, {"|\xc3"}},
      {"Wib \\Wib\\, n.\n   1. A bird\xff\xfe of \0 the marsh.\n\n   2. \x80\x81 A\twader\x1b.\n"sv,
       {"n.|A bird\xff\xfe of \0 the marsh."s, "n.|\x80\x81 A wader\x1b."},
       {"|A bird\xff\xfe of \0 the marsh."s, "|\x80\x81 A wader\x1b."}},
      {"frob\n v.\n\n    \xff\xfe\0 To twiddle\r\n    a knob.\n\n    [[[[ \\\\\n"sv,
       {"|\xff\xfe\0 To twiddle a knob."s},
       {"v.|\xff\xfe\0 To twiddle a knob."s}},
      // An unclosed brace, and an unclosed "[Obs." that still marks its sense obsolete.
      {"\\\\Zib\\, v. t. \\\n   1. To {leap\n\n   2. [Obs.\n   (a) \xc3\xa9t\xc3\xa9.\n"sv,
       {"|To leap", "|sub|(a) \xc3\xa9t\xc3\xa9."},
       {"|To leap", "|(a) \xc3\xa9t\xc3\xa9."}},
  };
  for (const auto& c : cases) {
    // Names the article in a failure of either check below, with unprintable bytes escaped so that
    // they can be read in the log.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.article)));
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, c.article)), c.gcide);
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Plain, c.article)), c.plain);
  }
}

}  // namespace
}  // namespace olvin
