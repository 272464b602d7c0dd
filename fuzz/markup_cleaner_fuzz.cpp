// Arbitrary bytes as a dictd article in both markups. Every sense is one non-empty line, and once
// transliterated holds no byte that would break the dictionary text (NUL, CR, LF) and no question
// mark that the input did not have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lexicon/markup_cleaner.h"
#include "lexicon/transliteration.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireSafeLine(std::string_view line, bool inputHasQuestionMark) {
  Require(line.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos);
  Require(inputHasQuestionMark || line.find('?') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view article(reinterpret_cast<const char*>(data), size);
  const bool questionMark = article.find('?') != std::string_view::npos;
  for (const olvin::DictdMarkup markup : {olvin::DictdMarkup::Gcide, olvin::DictdMarkup::Plain}) {
    for (const olvin::CleanSense& sense : olvin::CleanArticle(markup, article)) {
      Require(!sense.text.empty());
      Require(sense.text.find_first_of("\r\n") == std::string::npos);
      RequireSafeLine(olvin::TransliterateToWindows1252(sense.text), questionMark);
      RequireSafeLine(olvin::TransliterateToWindows1252(sense.pos), questionMark);
    }
    RequireSafeLine(olvin::TransliterateToWindows1252(olvin::CleanLine(markup, article)),
                    questionMark);
  }
  return 0;
}
