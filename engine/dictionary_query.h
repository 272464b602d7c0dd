// Dictionary queries: the input box's text is reduced to a term and looked up in the dictionary
// list; a found entry is appended to the output pane. The box holds the working text: every step
// reads it afresh and writes its result back, and the fallback sees what is left there.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/chat_window.h"
#include "knowledge/dictionary_list.h"

namespace olvin {

// The line that ends every dictionary entry.
inline constexpr std::string_view EntryEndLine = "~~~";

// Prints the entry whose line equals the term (ignoring case). Gives the line printed from, or
// nothing when no entry was printed. An empty box is not looked up.
std::optional<std::size_t> AnswerDictionaryQuery(ChatWindow& window,
                                                 const DictionaryList& dictionary);

// Lowercases and trims the box's text when it holds a query phrase, then applies the strip rules.
void PrepareQueryTerm(ChatWindow& window);

// Appends line k and the lines after it up to, not including, a line "~~~" or the list's end.
// Line k is printed whatever it holds.
void PrintEntry(ChatWindow& window, const DictionaryList& dictionary, std::size_t k);

}  // namespace olvin
