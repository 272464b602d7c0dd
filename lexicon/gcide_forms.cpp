#include "lexicon/gcide_forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "lexicon/gcide_codes.h"
#include "platform/text.h"

namespace olvin {

namespace {

enum class Label : std::uint8_t {
  Possessive,
  Objective,
  Plural,
  PastTense,
  PastParticiple,
  PresentParticiple,
  Comparative,
  Superlative,
  Nominative,  // the pronoun the cases after it belong to
  None,        // a label that says nothing of the form: "sing.", "vb. n."
};

// The labels as the tables write them (lowercased), longer ones first where one holds another.
constexpr std::array<std::pair<std::string_view, Label>, 18> Labels = {{
    {"p. pr.", Label::PresentParticiple},
    {"p. p.", Label::PastParticiple},
    {"vb. n.", Label::None},
    {"imp.", Label::PastTense},
    {"pret.", Label::PastTense},
    {"compar.", Label::Comparative},
    {"superl.", Label::Superlative},
    {"possess.", Label::Possessive},
    {"poss.", Label::Possessive},
    {"object.", Label::Objective},
    {"obj.", Label::Objective},
    {"dat.", Label::Objective},
    {"acc.", Label::Objective},
    {"nom.", Label::Nominative},
    {"sing.", Label::None},
    {"pl.", Label::Plural},
    {"or", Label::None},
    {"and", Label::None},
}};

// Per label up to Superlative: its words in the entry and the part of speech of the base's senses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> Wordings = {{
    {"possessive", "pron."},
    {"objective case", "pron."},
    {"plural", "n."},
    {"past tense", "v."},
    {"past participle", "v."},
    {"present participle", "v."},
    {"comparative", "adj."},
    {"superlative", "adj."},
}};

bool HasLabel(const std::vector<Label>& labels, Label label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The labels that text consists of, or nothing when it holds anything else. Punctuation between
// them ("imp. & p. p.", "Sing.: nom.", "{Her}. or") is no word.
std::optional<std::vector<Label>> LabelsOf(std::string_view text) {
  std::string rest = " ";
  for (const char c : LowerAscii(text)) {
    rest.push_back(c == ',' || c == ':' || c == '&' || c == '\n' || c == '\t' ? ' ' : c);
  }
  rest.push_back(' ');
  std::vector<Label> labels;
  for (const auto& [written, label] : Labels) {
    std::string word(1, ' ');
    word.append(written).push_back(' ');
    for (std::size_t at = rest.find(word); at != std::string::npos; at = rest.find(word, at)) {
      std::fill_n(rest.begin() + static_cast<std::ptrdiff_t>(at), word.size(), ' ');
      if (label != Label::None && !HasLabel(labels, label)) labels.push_back(label);
    }
  }
  const bool onlyLabels =
      std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '.'; });
  if (!onlyLabels) return std::nullopt;
  std::sort(labels.begin(), labels.end());
  return labels;
}

// A bracket that opens with a label holds a table of forms; any other is the etymology, after
// which the header lists nothing.
bool OpensTable(std::string_view afterBracket) {
  const std::size_t end = afterBracket.find_first_of("{]");
  if (end == std::string_view::npos || afterBracket[end] != '{') return false;
  const auto labels = LabelsOf(afterBracket.substr(0, end));
  return labels.has_value() && !labels->empty();
}

ListedForm FormOf(std::string form, const std::vector<Label>& labels, const std::string& headword,
                  const std::string& nominative) {
  ListedForm listed{std::move(form), {}, headword, {}, false};
  listed.pronounCase = HasLabel(labels, Label::Possessive) || HasLabel(labels, Label::Objective);
  for (const Label label : labels) {
    if (label > Label::Superlative) continue;
    // "pl. nom. {They}; poss. {Their}": the number is the nominative's, the form is its case.
    if (listed.pronounCase && label == Label::Plural) continue;
    const auto& [words, pos] = Wordings[static_cast<std::size_t>(label)];
    if (!listed.label.empty()) listed.label += " and ";
    listed.label += words;
    if (listed.pos.empty()) listed.pos = pos;
  }
  listed.label += " of";
  if (listed.pronounCase && !nominative.empty()) listed.base = nominative;
  return listed;
}

}  // namespace

std::vector<ListedForm> ListedForms(std::string_view article) {
  const std::string header = ReplaceGcideCodes(article.substr(0, article.find("\n\n")));
  const std::size_t first = header.find('\\');
  const std::size_t second = first == std::string::npos ? first : header.find('\\', first + 1);
  if (second == std::string::npos) return {};
  const std::string headword(Trim(std::string_view(header).substr(0, first)));

  std::vector<ListedForm> forms;
  std::string nominative;
  std::string between;  // the text since the last delimiter: the labels of the next brace
  std::vector<Label> previous;
  bool afterForm = false;
  for (std::size_t i = second + 1; i < header.size();) {
    const char c = header[i];
    if (c == '(') {  // a pronunciation: "{His} (h[i^]z)"
      const std::size_t close = header.find(')', i);
      if (close == std::string::npos) break;
      i = close + 1;
    } else if (c == '[' && !OpensTable(std::string_view(header).substr(i + 1))) {
      break;
    } else if (c == '[' || c == ';' || c == ']') {
      between.clear();
      afterForm = false;
      ++i;
    } else if (c == '{') {
      const std::size_t close = header.find('}', i);
      if (close == std::string::npos) break;
      std::optional<std::vector<Label>> labels = LabelsOf(between);
      // "poss. {Her}, or {Hers}": the second form has the first one's labels.
      if (labels && labels->empty() && afterForm) labels = previous;
      std::string form = header.substr(i + 1, close - i - 1);
      if (labels && HasLabel(*labels, Label::Nominative)) {
        nominative = form;
      } else if (labels && !labels->empty()) {
        forms.push_back(FormOf(std::move(form), *labels, headword, nominative));
      }
      previous = labels.value_or(std::vector<Label>{});
      afterForm = labels.has_value() && !labels->empty();
      between.clear();
      i = close + 1;
    } else {
      between.push_back(c);
      ++i;
    }
  }
  return forms;
}

}  // namespace olvin
