// Fallback replies: the fact commands print a random dictionary entry, anything else gets a
// default reply typed from the first cells of row 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/chat_window.h"
#include "engine/turn_answer.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"

namespace olvin {

// Cells 0 to 4 of row 0, the trigger included.
inline constexpr std::uint32_t DefaultReplyCells = 5;

// Trims the box's text and writes it back; then prints a random entry for a fact command (and
// empties the box), or types a default reply.
TurnAnswer AnswerFallback(ChatWindow& window, const DictionaryList& dictionary,
                          const ResponseTable& table, RandomSource& random);

// Prints the entry after the first "~~~" line that follows a randomly chosen line, or one empty
// line when there is none. Gives the first line printed.
std::size_t PrintRandomEntry(ChatWindow& window, const DictionaryList& dictionary,
                             RandomSource& random);

// A uniform draw among the DefaultReplyCells cells of row 0; an empty cell types nothing.
ReplyCell ChooseDefaultReply(RandomSource& random);

}  // namespace olvin
