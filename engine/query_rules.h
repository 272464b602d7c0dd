// The phrases that make an input a dictionary query, the rules that strip them off, and the
// commands that ask for a random entry.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace olvin {

// Any one of these, found anywhere in the input (case-sensitive), makes it a query: the text is
// lowercased and trimmed before stripping.
inline constexpr std::array<std::string_view, 10> QueryPhrases{
    "what is a ", "what is an ",   "what is the meaning of ", "define ",
    "what is ",   "who is ",       "what are the ",           "what is the ",
    "where is ",  "where is the ",
};

// When the phrase occurs anywhere in the text, the first `removed` characters are cut off.
struct StripRule {
  std::string_view phrase;
  std::size_t removed;
};

// Applied in this order, each to the text the ones before it left. A longer phrase comes before
// the shorter one it begins with, so a plain question loses only its own phrase.
inline constexpr std::array<StripRule, 10> StripRules{{
    {"what is a ", 10},
    {"what is an ", 11},
    {"what is the meaning of", 23},  // also takes the blank after the phrase
    {"define ", 7},
    {"who is ", 7},
    {"what are the ", 13},
    {"what is the ", 12},
    {"where is the ", 13},
    {"what is ", 8},
    {"where is ", 9},
}};

// Whole inputs (after trimming, case-sensitive) that print a random dictionary entry.
inline constexpr std::array<std::string_view, 3> FactCommands{"educate me", "show me a fact",
                                                              "cmd1"};

}  // namespace olvin
