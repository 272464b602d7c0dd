#include "lexicon/markup_cleaner.h"

#include <gtest/gtest.h>

#include "lexicon/gcide_codes.h"

namespace olvin {
namespace {

TEST(GcideCodes, BecomeTheirLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"caf['e]", "café"},
      {"k[\"o]ttr", "köttr"},
      {"na[\"i]ve", "naïve"},
      {"fa[,c]ade", "façade"},
      {"[^o]ter", "ôter"},
      {"ca[~n]on", "cañon"},
      {"k[a^]t", "kat"},
      {"s[=e]", "se"},
      {"[.a]", "a"},
      {"[-e]", "e"},
      {"[ae]on", "æon"},
      {"[OE]uvre", "Œuvre"},
      {"[th]e", "the"},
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

TEST(MarkupCleaner, MakesOneLineOfPlainText) {
  const std::tuple<DictdMarkup, const char*, const char*> cases[] = {
      {DictdMarkup::Gcide, "A beast. [1890 Lexicon]", "A beast."},
      {DictdMarkup::Gcide, "See {Kitten}, and {Tiger cat}.", "See Kitten, and Tiger cat."},
      {DictdMarkup::Gcide, "To tear off. \"Till death parts us.\" --Sir T. Brown.",
       "To tear off. \"Till death parts us.\""},
      {DictdMarkup::Gcide, "used before comparatives; -- as, the more",
       "used before comparatives; -- as, the more"},
      {DictdMarkup::Gcide, "  A  word \n  split   over\tlines  ", "A word split over lines"},
      {DictdMarkup::Gcide, "[L. abruptus, p. p. of [=a]brumpere] Steep", "Steep"},
      {DictdMarkup::Gcide, "Broken ([Colloq.]) off [Obs.]", "Broken off"},
      {DictdMarkup::Gcide, "\\Ab*rupt\"\\ Sudden", "Sudden"},
      {DictdMarkup::Gcide, "s[=u]n and m[ae]st", "sun and mæst"},
      {DictdMarkup::Gcide, "unclosed [bracket stays", "unclosed [bracket stays"},
      {DictdMarkup::Plain, "<architecture, processor> The part that {computes}.",
       "The part that computes."},
      {DictdMarkup::Plain, "A -- B --C", "A -- B --C"},
  };
  for (const auto& [markup, source, expected] : cases) {
    EXPECT_EQ(CleanLine(markup, source), expected) << source;
  }
}

std::vector<std::string> Lines(const std::vector<CleanSense>& senses) {
  std::vector<std::string> lines;
  for (const CleanSense& sense : senses) {
    lines.push_back(sense.pos + "|" + (sense.subsense ? "sub|" : "") + sense.text);
  }
  return lines;
}

TEST(MarkupCleaner, KeepsTheSensesOfAGcideArticle) {
  const std::string article =
      "Lantern \\Lan\"tern\\ (l[a^]n\"t[~e]rn), n. [F. lanterne, fr. L.\n"
      "   lanterna. See {Lamp}.]\n"
      "   1. Something that holds a light and shields it; as, a paper\n"
      "      lantern. \"He raised the lantern high.\" --A. Poet.\n"
      "      [1890 Lexicon]\n"
      "\n"
      "   2. (Arch.)\n"
      "      (a) A small tower on a roof, to let light in.\n"
      "      (b) A lighthouse top. [Obs.]\n"
      "      [1890 Lexicon]\n"
      "\n"
      "         A quotation, indented deeper than any sense.\n"
      "                                                  --Someone.\n"
      "\n"
      "   3. A signal lamp. [Obs.]\n"
      "\n"
      "   Note: A note on usage that the entry leaves out.\n"
      "\n"
      "   Syn: lamp; light.\n"
      "\n"
      "   {Dark lantern}, a lantern with a shutter.\n";
  EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, article)),
            (std::vector<std::string>{
                "n.|Something that holds a light and shields it; as, a paper lantern. \"He "
                "raised the lantern high.\"",
                "n.|(Arch.)", "n.|sub|(a) A small tower on a roof, to let light in."}));
}

TEST(MarkupCleaner, ReadsThePartOfSpeechAfterThePronunciation) {
  const std::pair<const char*, const char*> cases[] = {
      {"Yon \\Yon\\, a. Being at a distance.\n", "adj.|Being at a distance."},
      {"Yon \\Yon\\, adv. Yonder.\n", "adv.|Yonder."},
      {"Lo \\Lo\\ (l[=o]), interj. Look! See!\n", "interj.|Look! See!"},
      {"The \\The\\ (x, y), definite article. Placed before nouns.\n", "art.|Placed before nouns."},
      {"Hop \\Hop\\, v. t. To leap.\n", "v.|To leap."},
      {"Hue \\Hue\\, Hew \\Hew\\, n. A colour.\n", "n.|A colour."},
      {"Odd \\Odd\\ Strange.\n", "|Strange."},
      {"No pronunciation here\n   1. A sense all the same.\n", "|A sense all the same."},
  };
  for (const auto& [article, expected] : cases) {
    EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Gcide, article)), std::vector<std::string>{expected})
        << article;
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
      "    2. To tweak a setting.\n";
  EXPECT_EQ(Lines(CleanArticle(DictdMarkup::Plain, article)),
            (std::vector<std::string>{"v.|To fiddle with a knob idly.", "v.|To tweak a setting."}));
}

TEST(MarkupCleaner, TakesAnyBytes) {
  for (const std::string& article :
       {std::string(), std::string("\\"), std::string("\\\\\\"), std::string("[[[[ ]"),
        std::string("x\n\n\n"), std::string("\0\0\n\0 1. \0", 10),
        std::string("\xff\xfe\n 1. \xc3")}) {
    for (const DictdMarkup markup : {DictdMarkup::Gcide, DictdMarkup::Plain}) {
      for (const CleanSense& sense : CleanArticle(markup, article)) {
        EXPECT_EQ(sense.text.find('\n'), std::string::npos);
        EXPECT_FALSE(sense.text.empty());
      }
    }
  }
}

}  // namespace
}  // namespace olvin
