/*
 * Merges labelled sources through a map keyed by folded headword, so the first source to offer a
 * headword keeps it and the result comes out in key order. Accented spellings join after all
 * sources, and lines are compared with the headwords only after that, since both steps need the
 * headwords gathered before them. CheckLabelledDictionary then counts violations afresh from the
 * finished entries.
 */
#include "lexicon/dictionary_merger.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "lexicon/transliteration.h"

namespace olvin {

namespace {

bool IsMalformed(std::string_view line) {
  // The length is given because the literal holds a NUL, at which a plain conversion would stop.
  return line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos ||
         line == "~~~";
}

// With an entry "cafe" and none for "café", the known word "café" gets the line "also written
// cafe" and then all lines of "cafe". The label line is copied with them and so stays last.
void AddAccentedSpellings(const KnownWords& knownWords, std::map<std::string, PlainEntry>& byKey,
                          std::size_t& added) {
  for (const std::string& word : knownWords) {
    const std::string spelling = TransliterateToWindows1252(word);
    const std::string plain = WithoutAccents(spelling);
    if (plain == spelling || byKey.contains(FoldedKey(spelling))) continue;
    const auto base = byKey.find(FoldedKey(plain));
    if (base == byKey.end()) continue;
    PlainEntry entry{spelling, {"also written " + base->second.headword}};
    entry.lines.insert(entry.lines.end(), base->second.lines.begin(), base->second.lines.end());
    byKey.emplace(FoldedKey(spelling), std::move(entry));
    ++added;
  }
}

}  // namespace

std::string LabelLine(const std::string& label) {
  return "(" + label + ")";
}

MergedDictionary MergeDictionaries(std::vector<LabelledSource> sources,
                                   const KnownWords* knownWords) {
  MergedDictionary merged;
  std::map<std::string, PlainEntry> byKey;
  for (LabelledSource& source : sources) {
    SourceFigures figures{source.label};
    for (PlainEntry& entry : source.entries) {
      ++figures.offered;
      const bool empty = std::none_of(entry.lines.begin(), entry.lines.end(),
                                      [](const std::string& line) { return !line.empty(); });
      // A rejected entry never reaches byKey, so a later source can still supply the headword.
      // Each offered entry is counted once more, as withoutDefinition, hidden or taken.
      if (empty || entry.headword.empty() || IsMalformed(entry.headword)) {
        ++figures.withoutDefinition;
        continue;
      }
      std::string key = FoldedKey(entry.headword);
      if (byKey.contains(key)) {
        ++figures.hidden;
        continue;
      }
      entry.lines.push_back(LabelLine(source.label));
      // Counted after the label line is added: two definition lines count as 3.
      figures.lines += entry.lines.size();
      ++figures.taken;
      byKey.emplace(std::move(key), std::move(entry));
    }
    merged.sources.push_back(std::move(figures));
  }
  if (knownWords != nullptr) AddAccentedSpellings(*knownWords, byKey, merged.accentedSpellings);
  for (auto& [key, entry] : byKey) {
    for (std::string& line : entry.lines) {
      const std::size_t before = line.size();
      while (byKey.contains(FoldedKey(line)) || IsMalformed(line)) line.insert(0, "- ");
      if (line.size() != before) ++merged.changedLines;
    }
    // Only the value is moved out. The keys stay, so lines of later entries are still compared
    // with every headword.
    merged.entries.push_back(std::move(entry));
  }
  merged.check = CheckLabelledDictionary(merged.entries);
  return merged;
}

DictionaryCheck CheckLabelledDictionary(const std::vector<PlainEntry>& entries) {
  DictionaryCheck check;
  std::unordered_set<std::string> keys;
  for (const PlainEntry& entry : entries) {
    if (!keys.insert(FoldedKey(entry.headword)).second) ++check.duplicateHeadwords;
    if (entry.headword.empty() || IsMalformed(entry.headword)) ++check.malformedLines;
  }
  // A second pass, because a line may equal the headword of an entry further on.
  for (const PlainEntry& entry : entries) {
    // The last line is the label, so a single line means no definition.
    if (entry.lines.size() < 2) ++check.entriesWithoutDefinition;
    for (const std::string& line : entry.lines) {
      if (keys.contains(FoldedKey(line))) ++check.linesEqualToAHeadword;
      if (IsMalformed(line)) ++check.malformedLines;
    }
  }
  return check;
}

}  // namespace olvin
