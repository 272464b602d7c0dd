/*
 * Loads the four parts of speech into memory, each from its data, index and exception files. The
 * data file comes first and yields a map from byte offsets to positions in the synset list; the
 * index file is then resolved through that map, so lemmas refer to synsets by position. Lines are
 * split into views of the file's text, and what is stored is copied into owned strings before that
 * text goes away. The first malformed line throws with its file and line number, so a caller never
 * gets a partly filled database.
 */
#include "lexicon/wordnet_reader.h"

#include <charconv>
#include <functional>
#include <unordered_map>

#include "lexicon/input_file.h"
#include "lexicon/tool_error.h"

namespace olvin {

namespace {

// Indexed by the value of PartOfSpeech, so the order must follow the enumerators.
constexpr std::array<std::string_view, PartsOfSpeech.size()> Suffixes = {"noun", "verb", "adj",
                                                                         "adv"};

using OffsetMap = std::unordered_map<std::uint32_t, std::uint32_t>;

// The position of one line in its file, for error messages.
struct LineAt {
  // A reference, so a LineAt must not outlive the path it was made from; here each lives only
  // while its line is parsed.
  const std::filesystem::path& file;
  std::size_t number;
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ToolError(file.string() + ":" + std::to_string(number) + ": " + problem);
  }
};

// Runs of blanks give no empty tokens. The tokens point into the line and are valid only as long
// as its text.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::uint32_t ParseNumber(std::string_view token, int base, const LineAt& at) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
  // Checking end as well rejects trailing characters: "12x" parses as 12 but stops before the "x".
  // An empty token, a sign or a value beyond 32 bits sets error or leaves end short.
  if (error != std::errc() || end != token.data() + token.size()) {
    at.Fail("\"" + std::string(token) + "\" is not a number");
  }
  return value;
}

std::string WithBlanks(std::string_view word) {
  std::string text(word);
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  return text;
}

// Adjectives carry a syntactic marker such as "(p)" or "(ip)" after the word.
std::string_view WithoutMarker(std::string_view word) {
  const std::size_t open = word.find('(');
  // back() is reached only after a "(" was found, so the word is not empty there. "galore(ip)"
  // becomes "galore"; a "(" without a closing ")" at the end leaves the word whole.
  return (open != std::string_view::npos && word.back() == ')') ? word.substr(0, open) : word;
}

// Calls visit(line, line number, byte offset) for each line that is not part of the licence
// header (those begin with a blank).
void ForEachLine(std::string_view text,
                 const std::function<void(std::string_view, std::size_t, std::size_t)>& visit) {
  std::size_t start = 0;
  // Skipped lines still count towards number and start, so error messages and byte offsets refer
  // to the whole file.
  for (std::size_t number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line[0] != ' ') visit(line, number, start);
    start = end + 1;
  }
}

// synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt [ptr...] ... | gloss
Synset ParseSynset(std::string_view line, const LineAt& at) {
  const std::size_t bar = line.find(" | ");
  // Without a bar, find gives npos and the whole line is split; the gloss then stays empty.
  const auto tokens = SplitBlanks(line.substr(0, bar));
  if (tokens.size() < 4) at.Fail("too few fields for a synset");
  // The word count is hexadecimal, unlike the pointer count below: "0a" means ten words, which
  // fill tokens 4 to 23 in pairs of word and lex_id and put the pointer count at token 24.
  const std::uint32_t wordCount = ParseNumber(tokens[3], 16, at);
  const std::size_t pointerField = 4 + 2 * std::size_t{wordCount};
  if (wordCount == 0 || tokens.size() <= pointerField) at.Fail("word count does not fit the line");
  Synset synset;
  for (std::size_t w = 0; w < wordCount; ++w) {
    synset.words.push_back(WithBlanks(WithoutMarker(tokens[4 + 2 * w])));
  }
  const std::uint32_t pointerCount = ParseNumber(tokens[pointerField], 10, at);
  // Each pointer takes four fields, its symbol first. More tokens than that are accepted, because
  // verb lines carry sentence frames after the pointers.
  if (tokens.size() < pointerField + 1 + 4 * std::size_t{pointerCount}) {
    at.Fail("pointer count does not fit the line");
  }
  for (std::size_t p = 0; p < pointerCount; ++p) {
    // "@i" is the instance hypernym symbol; the plain hypernym "@" does not count.
    if (tokens[pointerField + 1 + 4 * p] == "@i") synset.instance = true;
  }
  if (bar != std::string_view::npos) synset.gloss = PlainGloss(line.substr(bar + 3));
  return synset;
}

OffsetMap ReadData(const std::filesystem::path& file, WordNetPart& part) {
  const std::string text = ReadInputFile(file);
  OffsetMap positions;
  ForEachLine(text, [&](std::string_view line, std::size_t number, std::size_t offset) {
    const LineAt at{file, number};
    const std::uint32_t field = ParseNumber(line.substr(0, line.find(' ')), 10, at);
    // The comparison is numeric, so leading zeros do not matter. As it ties each key to the start
    // of its own line, no two lines can share a key in the map.
    if (field != offset) {
      at.Fail("offset " + std::to_string(field) + " is not the line's position " +
              std::to_string(offset));
    }
    part.synsets.push_back(ParseSynset(line, at));
    positions.emplace(field, static_cast<std::uint32_t>(part.synsets.size() - 1));
  });
  return positions;
}

// lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
IndexedLemma ParseIndexLine(std::string_view line, const OffsetMap& positions, const LineAt& at) {
  const auto tokens = SplitBlanks(line);
  if (tokens.size() < 4) at.Fail("too few fields for an index entry");
  const std::uint32_t synsetCount = ParseNumber(tokens[2], 10, at);
  const std::uint32_t pointerCount = ParseNumber(tokens[3], 10, at);
  // The 2 skips sense_cnt and tagsense_cnt. With two pointer symbols the offsets begin at token 8,
  // so a lemma with one synset must have exactly 9 tokens.
  const std::size_t first = 4 + std::size_t{pointerCount} + 2;
  // This has to pass before the loops below, which index the tokens by these counts without
  // further checks.
  if (tokens.size() != first + synsetCount) at.Fail("synset count does not fit the line");
  if (synsetCount == 0) at.Fail("a lemma needs at least one sense");
  IndexedLemma lemma{WithBlanks(tokens[0]), {}, {}};
  for (std::size_t p = 4; p < 4 + pointerCount; ++p) lemma.pointerSymbols.emplace_back(tokens[p]);
  for (std::size_t s = first; s < tokens.size(); ++s) {
    const auto found = positions.find(ParseNumber(tokens[s], 10, at));
    if (found == positions.end()) at.Fail("no synset at offset " + std::string(tokens[s]));
    // Senses are added in the order of the line, which is what keeps the most frequent one first.
    lemma.senses.push_back(found->second);
  }
  return lemma;
}

void ReadIndex(const std::filesystem::path& file, const OffsetMap& positions, WordNetPart& part) {
  const std::string text = ReadInputFile(file);
  ForEachLine(text, [&](std::string_view line, std::size_t number, std::size_t) {
    part.lemmas.push_back(ParseIndexLine(line, positions, LineAt{file, number}));
  });
}

void ReadExceptions(const std::filesystem::path& file, WordNetPart& part) {
  const std::string text = ReadInputFile(file);
  ForEachLine(text, [&](std::string_view line, std::size_t number, std::size_t) {
    const auto tokens = SplitBlanks(line);
    // The first token is the inflected form and all the others are its bases, so a line with one
    // token would leave nothing to map to.
    if (tokens.size() < 2) LineAt{file, number}.Fail("an exception needs a form and a base");
    InflectionException exception{WithBlanks(tokens[0]), {}};
    for (std::size_t t = 1; t < tokens.size(); ++t)
      exception.bases.push_back(WithBlanks(tokens[t]));
    part.exceptions.push_back(std::move(exception));
  });
}

}  // namespace

std::string PlainGloss(std::string_view gloss) {
  std::string plain;
  for (char c : gloss) {
    if (c == '_' || c == '\r' || c == '\t') c = ' ';
    if (c == '`') c = '\'';
    const bool closes = c == ';' || c == ',' || c == ')';
    // Dropping the earlier blank before adding the new character also collapses runs, so plain
    // never ends in two blanks and one pop_back is enough. "a  ( b ;" becomes "a (b;".
    if ((closes || c == ' ') && !plain.empty() && plain.back() == ' ') plain.pop_back();
    if (c == ' ' && (plain.empty() || plain.back() == '(')) continue;
    plain += c;
  }
  // Also removes the blank left by a CR at the end of the line.
  if (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

std::string_view FileSuffix(PartOfSpeech pos) {
  return Suffixes[static_cast<std::size_t>(pos)];
}

WordNetDatabase ReadWordNet(const std::filesystem::path& dir) {
  WordNetDatabase database;
  for (const PartOfSpeech pos : PartsOfSpeech) {
    WordNetPart& part = database.parts[static_cast<std::size_t>(pos)];
    const std::string suffix(FileSuffix(pos));
    // Must run before ReadIndex, which looks up every synset offset in this map. Offsets are
    // specific to one data file, so each part gets a map of its own.
    const OffsetMap positions = ReadData(dir / ("data." + suffix), part);
    ReadIndex(dir / ("index." + suffix), positions, part);
    ReadExceptions(dir / (suffix + ".exc"), part);
  }
  return database;
}

}  // namespace olvin
