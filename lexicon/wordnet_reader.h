// Reads the WordNet 3.0 database files (wndb format): data.*, index.* and *.exc of the four parts
// of speech.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace olvin {

enum class PartOfSpeech : std::uint8_t { Noun, Verb, Adjective, Adverb };
inline constexpr std::array<PartOfSpeech, 4> PartsOfSpeech = {
    PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective, PartOfSpeech::Adverb};

// A gloss of the data files as plain text: blanks for underscores ("RU_486"), an apostrophe for
// the backquote that opens a quoted word ("`ooh'"), single blanks, none before ";", "," or ")" or
// after "(".
std::string PlainGloss(std::string_view gloss);

// The suffix of the part's files: "noun", "verb", "adj", "adv".
std::string_view FileSuffix(PartOfSpeech pos);

struct Synset {
  // Written forms as in the data file: blanks for underscores, adjective markers such as "(p)"
  // removed, capitals kept.
  std::vector<std::string> words;
  std::string gloss;      // the definition and its quoted examples, as PlainGloss makes them
  bool instance = false;  // names one individual thing (it has an instance hypernym)
};

struct IndexedLemma {
  std::string lemma;                        // lowercase, blanks for underscores
  std::vector<std::string> pointerSymbols;  // the kinds of pointer its senses have ("!", "=", ...)
  std::vector<std::uint32_t> senses;  // positions in WordNetPart::synsets, most frequent first
};

struct InflectionException {
  std::string form;  // blanks for underscores
  std::vector<std::string> bases;
};

struct WordNetPart {
  std::vector<Synset> synsets;
  std::vector<IndexedLemma> lemmas;             // in index order
  std::vector<InflectionException> exceptions;  // in file order
};

struct WordNetDatabase {
  std::array<WordNetPart, PartsOfSpeech.size()> parts;
  const WordNetPart& Part(PartOfSpeech pos) const { return parts[static_cast<std::size_t>(pos)]; }
};

// Throws ToolError "<file>:<line>: <problem>" for a missing or malformed file. A data line whose
// offset field is not its byte position is malformed: the index points at synsets by position.
WordNetDatabase ReadWordNet(const std::filesystem::path& dir);

}  // namespace olvin
