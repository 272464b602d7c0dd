#include "lexicon/markup_cleaner.h"

#include <algorithm>
#include <array>
#include <utility>

#include "lexicon/gcide_codes.h"
#include "lexicon/gcide_forms.h"
#include "platform/text.h"

namespace olvin {

namespace {

// GCIDE's parts of speech as they follow the pronunciation, longest first, with the label the
// senses get.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> GcidePartsOfSpeech = {{
    {"definite article", "art."},
    {"possessive pron.", "pron."},
    {"poss. pron.", "pron."},
    {"prop. n.", "n."},
    {"prop. a.", "adj."},
    {"p. a.", "adj."},
    {"indefinite article", "art."},
    {"n. pl.", "n."},
    {"n. sing.", "n."},
    {"v. t.", "v."},
    {"v. i.", "v."},
    {"p. p.", "p. p."},
    {"p. pr.", "p. pr."},
    {"vb. n.", "n."},
    {"interj.", "interj."},
    {"conj.", "conj."},
    {"prep.", "prep."},
    {"pron.", "pron."},
    {"adv.", "adv."},
    {"adj.", "adj."},
    {"imp.", "imp."},
    {"pl.", "n."},
    {"n.", "n."},
    {"v.", "v."},
    {"a.", "adj."},
    {"art.", "art."},
    {"prefix.", "prefix"},
}};

// What "& " may join to a part of speech besides another one: "v. t. & i.", "v. t. & auxiliary."
constexpr std::array<std::string_view, 3> JoinedVerbKinds = {"i.", "t.", "auxiliary."};

// Word endings that a source wraps onto the next line after a cross-reference: "{proglet}\n s".
constexpr std::array<std::string_view, 4> WrappedEndings = {"s", "es", "ed", "ing"};

constexpr std::array<std::string_view, 5> ObsoleteTags = {"[Obs.]", "[Obs]", "[obs.]", "[Obsolete]",
                                                          "[obs]"};

// Blocks that are no definition: notes on usage, synonyms, phrases under the headword.
constexpr std::array<std::string_view, 5> SkippedOpenings = {"Note:", "Usage:", "Syn:", "{",
                                                             "See also:"};

// Deeper than this, a GCIDE block is a quotation.
constexpr std::size_t QuotationIndent = 8;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A letter, or a byte of one outside ASCII.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (!IsBlank(c)) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Removes each bracketed group, nested ones with it; an unclosed bracket stays as text.
std::string WithoutBrackets(std::string_view text, char open, char close) {
  std::string out;
  std::size_t depth = 0;
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Close first, so that a mark that both opens and closes ("\pro*nun\") pairs up.
    if (text[i] == close && depth > 0) {
      if (--depth == 0) {
        out.resize(groupStart);
        continue;
      }
      out += text[i];
    } else if (text[i] == open) {
      if (depth++ == 0) groupStart = out.size();
      out += text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// GCIDE respells a word in parentheses after it: "(v[aum]r*m[aum]k"t[i^]*an)". Such a group
// goes; other parentheses ("(Zool.)") and an unclosed one stay.
std::string WithoutRespellings(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      const std::size_t close = text.find_first_of("()", i + 1);
      if (close != std::string_view::npos && text[close] == ')' &&
          IsRespelling(text.substr(i + 1, close - i - 1))) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Run-on forms keep the stress and syllable marks of their respelling: "Tam"a*wick`er".
std::string WithoutWordMarks(std::string_view text) {
  constexpr std::string_view Marks = "\"`*";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.size(), text.find_first_not_of(Marks, i));
    const bool inWord =
        end > i && i > 0 && end < text.size() && IsLetter(text[i - 1]) && IsLetter(text[end]);
    if (end > i && !inWord) {
      out.append(text.substr(i, end - i));
    } else if (end == i) {
      out += text[i];
    }
    i = std::max(end, i + 1);
  }
  return out;
}

// "--Varmak." and "--Sir Q. Varmak." name a quotation's author: from there to the end goes. A
// dash with a blank after it ("; -- as, the wib") is text. One in parentheses cites a
// passage inside the text ("an old tale (--Mab. ii. 4) as lucky"): only the parentheses go.
std::string WithoutAttribution(std::string text) {
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
    if (at + 2 >= text.size() || IsBlank(text[at + 2]) || text[at + 2] == '-') {
      at += 2;
      continue;
    }
    const std::size_t close = text.find(')', at);
    if (at == 0 || text[at - 1] != '(' || close == std::string::npos) {
      text.resize(at);
      break;
    }
    text.erase(at - 1, close - at + 2);
    at -= 1;
  }
  return text;
}

// Blanks left before punctuation and empty parentheses by what was removed; one pass.
std::string TidyPunctuation(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // ".40271" is a number, not the end of a sentence.
    const bool decimal = c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]);
    const bool closes = c == ',' || (c == '.' && !decimal) || c == ';' || c == ')';
    const bool afterBlank = !out.empty() && out.back() == ' ';
    if (closes && afterBlank) out.pop_back();
    // "The barn. (--Ode iv. 19.)." leaves a second full stop once the citation has gone.
    if (c == '.' && !decimal && afterBlank && !out.empty() && out.back() == '.') continue;
    if (c == ')' && !out.empty() && out.back() == '(') {
      out.pop_back();
      continue;
    }
    if (c == ' ' && !out.empty() && out.back() == '(') continue;
    out += c;
  }
  const std::size_t start = out.find_first_not_of(",;. ");
  return start == std::string::npos ? std::string() : out.substr(start);
}

bool IsObsolete(std::string_view text) {
  return std::any_of(ObsoleteTags.begin(), ObsoleteTags.end(), [&](std::string_view tag) {
    return text.find(tag) != std::string_view::npos;
  });
}

// One run of source lines, from a blank line or a line that opens a new sense.
struct Block {
  std::size_t indent;
  std::string text;          // the lines joined by blanks
  std::size_t lastLine = 0;  // where the last of them begins in text
};

std::size_t IndentOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
  return n;
}

// "1. ", "12. "
std::size_t SenseNumberLength(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && n < 3 && IsDigit(text[n])) ++n;
  return (n > 0 && StartsWith(text.substr(n), ". ")) ? n + 2 : 0;
}

// "(a) "
bool OpensSubsense(std::string_view text) {
  return text.size() >= 4 && text[0] == '(' && text[1] >= 'a' && text[1] <= 'z' && text[2] == ')' &&
         text[3] == ' ';
}

// A cross-reference ("{Kitten}.]") may begin a wrapped line, so a brace opens no block: phrases
// under the headword come after a blank line anyway.
bool OpensBlock(std::string_view trimmed) {
  return SenseNumberLength(trimmed) > 0 || OpensSubsense(trimmed) ||
         std::any_of(SkippedOpenings.begin(), SkippedOpenings.end(), [&](std::string_view opening) {
           return opening != "{" && StartsWith(trimmed, opening);
         });
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view LastWord(std::string_view text) {
  text = WithoutTrailingBlanks(text);
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// A run of words joined by slashes, "and/", "(raw/rare/", as opposed to code or a drawing.
bool IsSlashedWords(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) {
    return IsLetter(c) || IsDigit(c) || c == '/' || c == '-' || c == '(' || c == '.' || c == '~';
  });
}

// Sources wrap lines at a slash and after a cross-reference as well as at blanks, and those
// breaks join without one: "in /" + "var/frob", "http://" + "www.example.org/", "and/" + "or",
// "{stray packet}" + "s", "{FROB" + "}s". A word that opens with the slash ("/blor'vee/") has
// ended, and a lone slash before a word without one divides lines of verse.
bool JoinsWithoutBlank(std::string_view before, std::string_view next) {
  const std::string_view last = LastWord(before);
  const std::string_view first = next.substr(0, next.find(' '));
  if (first.starts_with('}')) return true;
  if (last.ends_with('/')) {
    if (last == "/") return first.find('/') != std::string_view::npos;
    // A web address goes on when the next word is more of it.
    if (last.find("://") != std::string_view::npos) {
      return first.find_first_of("/.") != std::string_view::npos;
    }
    return !last.starts_with('/') && IsSlashedWords(last);
  }
  if (!last.ends_with('}')) return false;
  const std::string_view ending =
      first.substr(0, first.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
  return std::find(WrappedEndings.begin(), WrappedEndings.end(), ending) != WrappedEndings.end();
}

std::vector<Block> SplitBlocks(std::string_view article) {
  std::vector<Block> blocks;
  bool open = false;
  std::size_t start = 0;
  while (start <= article.size()) {
    std::size_t end = article.find('\n', start);
    if (end == std::string_view::npos) end = article.size();
    const std::string_view line = article.substr(start, end - start);
    const std::size_t indent = IndentOf(line);
    const std::string_view trimmed = line.substr(indent);
    if (CollapseBlanks(trimmed).empty()) {
      open = false;
    } else if (!open || (indent < QuotationIndent && OpensBlock(trimmed))) {
      blocks.push_back({indent, std::string(trimmed)});
      open = true;
    } else {
      if (!JoinsWithoutBlank(blocks.back().text, trimmed)) blocks.back().text += ' ';
      blocks.back().lastLine = blocks.back().text.size();
      blocks.back().text += trimmed;
    }
    if (end == article.size()) break;
    start = end + 1;
  }
  return blocks;
}

// "& i." after "v. t.", "& p. p." after "imp.": the other parts of speech of the same headword.
std::string_view WithoutJoinedParts(std::string_view rest) {
  while (true) {
    const std::size_t at = rest.find_first_not_of(' ');
    if (at == std::string_view::npos || !StartsWith(rest.substr(at), "& ")) return rest;
    const std::string_view joined = rest.substr(at + 2);
    const auto part = std::find_if(GcidePartsOfSpeech.begin(), GcidePartsOfSpeech.end(),
                                   [&](const auto& e) { return StartsWith(joined, e.first); });
    const auto kind = std::find_if(JoinedVerbKinds.begin(), JoinedVerbKinds.end(),
                                   [&](std::string_view k) { return StartsWith(joined, k); });
    if (part != GcidePartsOfSpeech.end()) {
      rest = joined.substr(part->first.size());
    } else if (kind != JoinedVerbKinds.end()) {
      rest = joined.substr(kind->size());
    } else {
      return rest;
    }
  }
}

// Splits "Varmak \Var*mak"\, a. [L. varmakus] 1. Broken off" into its part of speech and what
// follows it.
std::pair<std::string, std::string> SplitGcideHeader(std::string_view header) {
  const std::size_t first = header.find('\\');
  const std::size_t second = first == std::string_view::npos ? first : header.find('\\', first + 1);
  std::string_view rest =
      second == std::string_view::npos ? std::string_view() : header.substr(second + 1);
  // More spellings may follow: "Glar \Glar"\, Glaur \Glaur"\, n."
  while (true) {
    const std::size_t comma = rest.find_first_not_of(", ");
    if (comma == std::string_view::npos) break;
    const std::size_t slash = rest.find('\\', comma);
    const std::size_t stop = rest.find_first_of(",[(", comma);
    if (slash == std::string_view::npos || slash > stop ||
        rest.find('\\', slash + 1) == std::string_view::npos)
      break;
    rest = rest.substr(rest.find('\\', slash + 1) + 1);
  }
  std::size_t i = rest.find_first_not_of(" ,");
  if (i != std::string_view::npos && rest[i] == '(') {
    const std::size_t close = rest.find(')', i);
    if (close != std::string_view::npos) i = close + 1;
  }
  rest = i == std::string_view::npos ? std::string_view() : rest.substr(i);
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" ,")));
  for (const auto& [written, label] : GcidePartsOfSpeech) {
    if (StartsWith(rest, written)) {
      return {std::string(label), std::string(WithoutJoinedParts(rest.substr(written.size())))};
    }
  }
  return {"", std::string(rest)};
}

void AddSense(DictdMarkup markup, const std::string& pos, std::string_view text, bool subsense,
              std::vector<CleanSense>& senses) {
  if (IsObsolete(text)) return;
  std::string line = CleanLine(markup, text);
  // What still opens with a bracket is an etymology whose end fell into another block.
  if (line.empty() || line.front() == '[' || line == "." || line == ",") return;
  senses.push_back({pos, std::move(line), subsense});
}

// dictd's GCIDE articles end where the next headword begins, and some keep that headword after
// their last source tag: "[1890 Lexicon] Grelmish".
std::string_view WithoutNextHeadword(std::string_view article) {
  const std::string_view text = WithoutTrailingBlanks(article);
  const std::size_t lineStart = text.rfind('\n') + 1;  // 0 for a single line
  const std::string_view last = text.substr(lineStart);
  const std::size_t close = last.rfind(']');
  if (IndentOf(last) >= last.size() || last[IndentOf(last)] != '[' ||
      close == std::string_view::npos || close + 1 >= last.size() || last[close + 1] != ' ') {
    return article;
  }
  const std::string_view word = last.substr(last.find_first_not_of(' ', close + 1));
  if (word.find_first_of(" \t[]") != std::string_view::npos) return article;
  return text.substr(0, lineStart + close + 1);
}

// What the header leaves before numbered senses that is no definition of its own: a field label,
// "(Zool.)", or the plural, "pl. Plobbys.". It goes before the first numbered sense instead.
bool IsPreamble(std::string_view text) {
  const bool label = text.size() > 2 && text.front() == '(' && text.back() == ')' &&
                     text.find(')') == text.size() - 1;
  const bool plural = StartsWith(text, "pl. ") && std::count(text.begin(), text.end(), ' ') <= 2;
  return label || plural;
}

std::vector<CleanSense> CleanGcide(std::string_view article) {
  const std::vector<Block> blocks = SplitBlocks(WithoutNextHeadword(article));
  std::vector<CleanSense> senses;
  if (blocks.empty()) return senses;
  const auto [pos, afterHeader] =
      SplitGcideHeader(ReplaceGcideCodes(WithoutRespellings(blocks.front().text)));
  // The etymology in brackets goes; what follows it is the first sense.
  std::string preamble;
  const bool numberedNext = blocks.size() > 1 && SenseNumberLength(blocks[1].text) > 0;
  if (const std::string header = CleanLine(DictdMarkup::Gcide, afterHeader);
      numberedNext && IsPreamble(header)) {
    preamble = header + " ";
  } else {
    AddSense(DictdMarkup::Gcide, pos, afterHeader, false, senses);
  }
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    if (block.indent >= QuotationIndent) continue;
    if (std::any_of(SkippedOpenings.begin(), SkippedOpenings.end(),
                    [&](std::string_view opening) { return StartsWith(block.text, opening); })) {
      continue;
    }
    const std::size_t number = SenseNumberLength(block.text);
    AddSense(DictdMarkup::Gcide, pos, preamble + block.text.substr(number),
             OpensSubsense(block.text), senses);
    preamble.clear();
  }
  return senses;
}

// Short paragraphs naming a part of speech ("n.", "adj.", "vt."), as the Jargon File writes them.
bool IsPosParagraph(std::string_view text) {
  return !text.empty() && text.size() <= 12 && text.back() == '.' &&
         text.find_first_of("0123456789") == std::string_view::npos &&
         text.find(". ") == text.rfind(". ") && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || c == '.' || c == ' ' || c == ',';
         });
}

std::vector<CleanSense> CleanPlain(std::string_view article) {
  const std::vector<Block> blocks = SplitBlocks(article);
  std::vector<CleanSense> senses;
  std::string pos;
  const auto takePos = [&](const std::string& text) {
    if (!IsPosParagraph(text)) return false;
    const std::string named = text.substr(0, text.find_first_of(" ,"));
    if (named.empty()) return false;
    pos = named.back() == '.' ? named : named + '.';
    return true;
  };
  // The first paragraph repeats the headword and its other spellings; its last line may name the
  // part of speech.
  if (!blocks.empty() && blocks.front().lastLine > 0) {
    takePos(CollapseBlanks(std::string_view(blocks.front().text).substr(blocks.front().lastLine)));
  }
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    const std::string text = CollapseBlanks(blocks[b].text);
    // The Jargon File's letter headings ("B") fall at the end of the entry before them.
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') continue;
    if (takePos(text)) continue;
    const std::size_t number = SenseNumberLength(text);
    AddSense(DictdMarkup::Plain, pos, std::string_view(text).substr(number), false, senses);
  }
  return senses;
}

}  // namespace

std::string CleanLine(DictdMarkup markup, std::string_view text) {
  std::string line = markup == DictdMarkup::Gcide ? ReplaceGcideCodes(WithoutRespellings(text))
                                                  : std::string(text);
  line = WithoutBrackets(line, '[', ']');
  if (markup == DictdMarkup::Gcide) {
    line = WithoutBrackets(line, '\\', '\\');
    line = WithoutWordMarks(WithoutAttribution(std::move(line)));
  } else {
    // FOLDOC opens with its subject areas: "<architecture, processor>".
    line = WithoutBrackets(line, '<', '>');
  }
  line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '{' || c == '}'; }),
             line.end());
  return CollapseBlanks(TidyPunctuation(CollapseBlanks(line)));
}

bool DefinesHeadword(DictdMarkup markup, std::string_view article, std::string_view headword) {
  if (markup != DictdMarkup::Gcide || headword.empty()) return true;
  const std::string header = ReplaceGcideCodes(article.substr(0, article.find("\n\n")));
  const auto headsAt = [&](std::size_t at) {
    const std::size_t end = at + headword.size();
    return end <= header.size() &&
           EqualIgnoringCase(header.substr(at, headword.size()), headword) &&
           (end == header.size() || IsBlank(header[end]));
  };
  if (headsAt(0)) return true;
  for (std::size_t slash = header.find(" \\"); slash != std::string_view::npos;
       slash = header.find(" \\", slash + 2)) {
    if (slash < headword.size()) continue;
    const std::size_t at = slash - headword.size();
    const bool startsWord = at == 0 || IsBlank(header[at - 1]) || header[at - 1] == ',';
    if (startsWord && headsAt(at)) return true;
  }
  // An irregular form in braces ("imp. {Redrew}") reads its lemma's article when the two begin
  // alike; a table of other words' forms ("{Theirs}" under "She") does not, nor does a pronoun's
  // case, which is a word of its own ("{Yours}" under "You").
  const std::vector<ListedForm> forms = ListedForms(article);
  if (std::any_of(forms.begin(), forms.end(), [&](const ListedForm& form) {
        return form.pronounCase && EqualIgnoringCase(form.form, headword);
      })) {
    return false;
  }
  constexpr std::size_t Alike = 3;
  std::string braced(1, '{');
  braced.append(LowerAscii(headword)).push_back('}');
  const bool listed = LowerAscii(header).find(braced) != std::string::npos;
  return listed && headword.size() >= Alike && header.size() >= Alike &&
         EqualIgnoringCase(header.substr(0, Alike), headword.substr(0, Alike));
}

std::vector<CleanSense> CleanArticle(DictdMarkup markup, std::string_view article) {
  return markup == DictdMarkup::Gcide ? CleanGcide(article) : CleanPlain(article);
}

}  // namespace olvin
