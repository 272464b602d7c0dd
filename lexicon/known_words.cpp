/*
 * Merges word lists into one set, so words repeated or differing only in ASCII case are held once.
 */
#include "lexicon/known_words.h"

#include "lexicon/input_file.h"
#include "platform/text.h"

namespace olvin {

KnownWords ReadKnownWords(const std::vector<std::filesystem::path>& lists) {
  KnownWords words;
  for (const auto& list : lists) {
    const std::string text = ReadInputFile(list);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      // A last line without a newline still counts; start then passes the size, ending the loop.
      if (end == std::string::npos) end = text.size();
      std::string_view word(text.data() + start, end - start);
      // With CRLF line ends, a kept '\r' would make lookups miss.
      if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
      if (!word.empty()) words.insert(LowerAscii(word));
      start = end + 1;
    }
  }
  return words;
}

}  // namespace olvin
