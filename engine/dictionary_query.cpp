/*
 * Reduces a question to a bare term by rewriting the input box in place, then prints the
 * dictionary entry found under it. The rules run in sequence, each on what the previous one left.
 * A failed lookup keeps the shortened text in the box and prints nothing.
 */
#include "engine/dictionary_query.h"

#include <algorithm>
#include <string>

#include "engine/query_rules.h"
#include "platform/text.h"

namespace olvin {

namespace {

bool HoldsQueryPhrase(std::string_view text) {
  return std::ranges::any_of(QueryPhrases,
                             [text](std::string_view phrase) { return Pos(phrase, text) != 0; });
}

// The rule cuts from the start wherever the phrase was found: the phrase is expected there.
void ApplyStripRule(ChatWindow& window, const StripRule& rule) {
  const std::string text = window.InputText();
  if (Pos(rule.phrase, text) == 0) return;
  // "what is the meaning of life" has 27 characters and loses 23, which keeps "life". The
  // subtraction is signed because the phrase alone, trimmed to 22 characters, gives -1, which
  // would wrap to a huge count if unsigned.
  const auto kept =
      static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(rule.removed);
  window.SetInputText(RightPart(text, kept));
}

}  // namespace

std::optional<std::size_t> AnswerDictionaryQuery(ChatWindow& window,
                                                 const DictionaryList& dictionary) {
  if (window.InputText().empty()) return std::nullopt;
  PrepareQueryTerm(window);
  const std::ptrdiff_t line = dictionary.FindLine(window.InputText());
  if (line < 0) return std::nullopt;
  PrintEntry(window, dictionary, static_cast<std::size_t>(line));
  return static_cast<std::size_t>(line);
}

void PrepareQueryTerm(ChatWindow& window) {
  // Input without a phrase is looked up exactly as typed, blanks and capitals included.
  if (HoldsQueryPhrase(window.InputText())) {
    window.SetInputText(LowerAscii(window.InputText()));
    window.SetInputText(Trim(window.InputText()));
  }
  for (const StripRule& rule : StripRules) ApplyStripRule(window, rule);
}

void PrintEntry(ChatWindow& window, const DictionaryList& dictionary, std::size_t k) {
  std::size_t line = k;
  // The first line is appended before any test, so a k past the end still yields one line, which
  // PrintRandomEntry relies on.
  do {
    window.AppendOutputLine(std::string(dictionary.Line(line)));
    ++line;
  } while (line < dictionary.LineCount() && dictionary.Line(line) != EntryEndLine);
}

}  // namespace olvin
