// Lines that catch the terms a question leaves with its punctuation. The lookup takes the term as
// the question phrase leaves it ("what is a cat?" looks up "cat?", "define cat." looks up "cat.",
// "Cat?" typed alone is looked up as it stands), finds the first line of the whole list equal to
// it ignoring case, and prints from there to the entry's "~~~". So a line "cat?" written just
// before the headword "cat" prints the entry of "cat" under the question as it was typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/known_words.h"
#include "lexicon/plain_dictionary.h"

namespace olvin {

enum class AliasLayout : std::uint8_t {
  None,
  Both,      // "cat." then "cat?" before every headword: "?" prints next to the headword
  Question,  // "cat?" alone before every headword
  Common,    // "cat." then "cat?" before the headwords used most in the definitions
  Words,     // "cat." then "cat?" before the headwords that the word lists know
};

struct AliasChoice {
  AliasLayout layout = AliasLayout::None;
  std::size_t common = 0;  // for Common: how many headwords

  bool operator==(const AliasChoice&) const = default;
};

// "none", "both", "question", "words" or "common:N" (N at least 1); nothing for any other text.
std::optional<AliasChoice> ParseAliasChoice(std::string_view text);

struct AliasFigures {
  std::size_t entries = 0;       // entries that got aliases
  std::size_t aliases = 0;       // alias lines written
  std::size_t skipped = 0;       // an alias equal to a headword or to another alias
  std::size_t changedLines = 0;  // definition lines given "- " so that they equal no alias
};

// Gives entries (checked, each headword unique ignoring case) their alias lines. An alias equal to
// a headword or to an earlier alias ignoring case is left out ("etc." beside "etc"), and a
// definition line equal to an alias gets "- " before it, so every alias finds its own entry.
// knownWords (lowercase) is what Words looks in; without it Words chooses none.
AliasFigures AddQueryAliases(const AliasChoice& choice, std::vector<PlainEntry>& entries,
                             const KnownWords* knownWords = nullptr);

}  // namespace olvin
