// Arbitrary bytes as a dictd database: the index before the first "\n=====\n", the dict file (plain
// or gzip) after it. Loading either fails with the tool's error or gives articles that are pieces
// of the dict text with a real headword.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lexicon/dictd_database.h"
#include "lexicon/dictzip.h"
#include "lexicon/tool_error.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view Separator = "\n=====\n";
// A small bound keeps a gzip bomb from costing the fuzzer its speed; the bound itself is tested.
constexpr std::size_t MaxText = std::size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(Separator);
  const std::string index(input.substr(0, split));
  const std::string dict(split == std::string_view::npos ? std::string_view()
                                                         : input.substr(split + Separator.size()));
  try {
    const olvin::DictdDatabase database(index, "fuzz.index", dict, "fuzz.dict", MaxText);
    const std::string text =
        olvin::IsGzip(dict) ? olvin::InflateGzip(dict, "fuzz.dict", MaxText) : dict;
    for (const olvin::DictdArticle& article : database.Articles()) {
      Require(!article.headword.empty());
      Require(article.headword.find('\0') == std::string_view::npos);
      Require(article.headword.find('\n') == std::string_view::npos);
      Require(!olvin::IsDatabaseNote(article.headword));
      Require(text.find(article.text) != std::string::npos);
    }
  } catch (const olvin::ToolError& error) {
    const std::string_view message = error.what();
    Require(message.starts_with("fuzz.index:") || message.starts_with("fuzz.dict:"));
  }
  return 0;
}
