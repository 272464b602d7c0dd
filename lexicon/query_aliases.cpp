/*
 * Decides which entries receive their headword with punctuation added, and keeps those extra lines
 * distinct across the whole list. ParseAliasChoice turns an option text into a choice;
 * AddQueryAliases reserves the headwords, has the entries picked, adds aliases in list order and
 * last alters definition lines that clash. Headwords, aliases and lines are compared by FoldedKey,
 * and the set of taken keys links these passes.
 */
#include "lexicon/query_aliases.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "platform/text.h"

namespace olvin {

namespace {

struct NamedLayout {
  std::string_view name;
  AliasLayout layout;
};

constexpr std::array<NamedLayout, 4> NamedLayouts = {{
    {"none", AliasLayout::None},
    {"both", AliasLayout::Both},
    {"question", AliasLayout::Question},
    {"words", AliasLayout::Words},
}};

constexpr std::string_view CommonPrefix = "common:";

// Only ASCII letters, the apostrophe and the hyphen build a word, so a blank, digit or accented
// byte ends it.
bool IsWordLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '-';
}

// How often each folded one-word headword occurs as a word in the definition lines.
std::vector<std::size_t> UsesInDefinitions(const std::vector<PlainEntry>& entries) {
  std::unordered_map<std::string, std::size_t> counts;
  for (const PlainEntry& entry : entries) {
    for (const std::string& line : entry.lines) {
      std::size_t start = 0;
      while (start < line.size()) {
        while (start < line.size() && !IsWordLetter(line[start])) ++start;
        std::size_t end = start;
        while (end < line.size() && IsWordLetter(line[end])) ++end;
        if (end > start) ++counts[FoldedKey(std::string_view(line).substr(start, end - start))];
        start = end;
      }
    }
  }
  std::vector<std::size_t> uses;
  uses.reserve(entries.size());
  for (const PlainEntry& entry : entries) {
    const auto found = counts.find(FoldedKey(entry.headword));
    uses.push_back(found == counts.end() ? 0 : found->second);
  }
  return uses;
}

// Which entries get aliases: all, the listed words, or the most used ones (ties in list order).
std::vector<bool> ChosenEntries(const AliasChoice& choice, const std::vector<PlainEntry>& entries,
                                const KnownWords* knownWords) {
  if (choice.layout == AliasLayout::Words) {
    std::vector<bool> chosen;
    chosen.reserve(entries.size());
    for (const PlainEntry& entry : entries) {
      chosen.push_back(knownWords != nullptr && knownWords->contains(LowerAscii(entry.headword)));
    }
    return chosen;
  }
  if (choice.layout != AliasLayout::Common) {
    return std::vector<bool>(entries.size(), choice.layout != AliasLayout::None);
  }
  const std::vector<std::size_t> uses = UsesInDefinitions(entries);
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // With uses 3, 5, 3 the order becomes 1, 0, 2, so a choice of two takes the second entry and
  // then the first.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return uses[a] > uses[b]; });
  std::vector<bool> chosen(entries.size(), false);
  for (std::size_t i = 0; i < std::min(choice.common, order.size()); ++i) {
    // Headwords that the definitions do not use stay out even when fewer than the requested number
    // are found.
    if (uses[order[i]] > 0) chosen[order[i]] = true;
  }
  return chosen;
}

}  // namespace

std::optional<AliasChoice> ParseAliasChoice(std::string_view text) {
  for (const NamedLayout& named : NamedLayouts) {
    if (text == named.name) return AliasChoice{named.layout, 0};
  }
  if (!text.starts_with(CommonPrefix)) return std::nullopt;
  const std::string_view number = text.substr(CommonPrefix.size());
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
  // The end must be reached, so "common:12x" is refused; a number too large for size_t arrives
  // here as an error.
  if (error != std::errc() || end != number.data() + number.size() || count == 0) {
    return std::nullopt;
  }
  return AliasChoice{AliasLayout::Common, count};
}

AliasFigures AddQueryAliases(const AliasChoice& choice, std::vector<PlainEntry>& entries,
                             const KnownWords* knownWords) {
  AliasFigures figures;
  if (choice.layout == AliasLayout::None) return figures;
  // The order of the characters is the order of the lines: "?" comes last and so stands next to
  // the headword.
  const std::string_view endings = choice.layout == AliasLayout::Question ? "?" : ".?";
  std::unordered_set<std::string> taken;
  // Every headword is reserved before the first alias is made, so an alias also gives way to a
  // headword that comes later in the list.
  for (const PlainEntry& entry : entries) taken.insert(FoldedKey(entry.headword));
  const std::vector<bool> chosen = ChosenEntries(choice, entries, knownWords);
  std::unordered_set<std::string> aliases;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!chosen[i]) continue;
    PlainEntry& entry = entries[i];
    for (const char ending : endings) {
      std::string alias = entry.headword + ending;
      // One insert both tests and reserves the key, which lets later aliases collide with this
      // one.
      if (!taken.insert(FoldedKey(alias)).second) {
        ++figures.skipped;
        continue;
      }
      aliases.insert(FoldedKey(alias));
      entry.aliases.push_back(std::move(alias));
      ++figures.aliases;
    }
    if (!entry.aliases.empty()) ++figures.entries;
  }
  // This needs a pass of its own after all aliases are known, since a line in an early entry can
  // equal the alias of a later one.
  for (PlainEntry& entry : entries) {
    for (std::string& line : entry.lines) {
      // A line "cat?" becomes "- cat?", and "- - cat?" if "- cat?" is itself a headword or alias.
      // A line that equals only a headword stays as it is.
      if (!aliases.contains(FoldedKey(line))) continue;
      while (taken.contains(FoldedKey(line))) line.insert(0, "- ");
      ++figures.changedLines;
    }
  }
  return figures;
}

}  // namespace olvin
