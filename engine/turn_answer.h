// Which stage answered a turn, for tools that explain a conversation.
#pragma once

#include <cstddef>
#include <string>

namespace olvin {

enum class AnswerKind { Nothing, Trigger, Entry, RandomEntry, DefaultReply };

// A cell of the response table chosen as a reply.
struct ReplyCell {
  int row = 0;
  int cell = 0;

  bool operator==(const ReplyCell&) const = default;
};

struct TurnAnswer {
  AnswerKind kind = AnswerKind::Nothing;
  // Trigger and DefaultReply: the reply's cell (its text may be empty).
  ReplyCell reply;
  // Entry and RandomEntry: the first line printed (at or past the end for the lone empty line).
  std::size_t line = 0;
  // The working text the answering stage saw: the trimmed input for a trigger, the term looked up
  // for an entry, the trimmed text for a fallback.
  std::string text;

  bool operator==(const TurnAnswer&) const = default;
};

}  // namespace olvin
