/*
 * Turns a WordNet database into dictionary text in two steps: the constructor gathers entries, and
 * Write sorts and renders them. Lemmas, inflected forms and listed forms without a lemma all
 * become sections, filed under the case-folded headword, so spellings that differ only in case
 * meet in one entry. Sections hold indexes rather than text; senses and base names are looked up
 * when an entry is written. Rendering needs the complete set of headwords, since each definition
 * line is checked against it.
 */
#include "lexicon/dictionary_builder.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "lexicon/inflected_forms.h"
#include "platform/text.h"

namespace olvin {

namespace {

// Indexed by the numeric value of PartOfSpeech, so the order must follow that enum.
constexpr std::array<std::string_view, PartsOfSpeech.size()> SenseLabels = {"n.", "v.", "adj.",
                                                                            "adv."};
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view EntryEnd = "~~~";

constexpr std::uint32_t NoLemma = 0xFFFFFFFF;

// A run of lines in an entry: a lemma's own senses, or one inflected form of a lemma. A listed
// form whose base is no lemma names its base by number among the unmatched exceptions instead.
struct Section {
  PartOfSpeech pos;
  std::uint32_t lemma;
  bool isForm;
  FormKind kind;
  // Set only when lemma is NoLemma; it then indexes forms_.UnmatchedExceptions().
  std::uint32_t unmatched = NoLemma;

  // Lets AddSection drop repeats; unmatched takes part, so two exceptions with different numbers
  // stay separate sections.
  bool operator==(const Section&) const = default;
};

struct Entry {
  std::string key;  // the headword with its case folded
  std::string headword;
  std::vector<Section> sections;
};

std::string FoldKey(std::string_view text) {
  std::string key(text);
  for (char& c : key) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return key;
}

// Looks in the synset of the lemma's first sense for a word that equals the lemma once lowercased,
// so "paris" comes back as "Paris". The lemma must have at least one sense.
std::string WrittenForm(const WordNetPart& part, const IndexedLemma& lemma) {
  const auto& words = part.synsets[lemma.senses.front()].words;
  const auto found = std::find_if(words.begin(), words.end(), [&](const std::string& word) {
    return LowerAscii(word) == lemma.lemma;
  });
  return found == words.end() ? lemma.lemma : *found;
}

class Builder {
 public:
  Builder(const WordNetDatabase& database, const KnownWords* knownWords)
      : database_(database), forms_(database, knownWords) {
    // Lemmas go first: AddForms reads the spellings AddLemmas stores, and WriteEntry tells a
    // lemma's entry by its first section.
    for (const PartOfSpeech pos : PartsOfSpeech) AddLemmas(pos);
    for (const PartOfSpeech pos : PartsOfSpeech) AddForms(pos);
    AddUnmatchedForms();
  }

  BuiltDictionary Write() {
    // Sorts indexes instead of entries_, because byKey_ refers to entries by position.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return entries_[a].key < entries_[b].key; });
    BuiltDictionary built;
    built.figures.unmatchedExceptions = forms_.UnmatchedExceptions().size();
    for (const std::size_t index : order) WriteEntry(entries_[index], built);
    built.figures.entries = entries_.size();
    return built;
  }

 private:
  const WordNetPart& Part(PartOfSpeech pos) const { return database_.Part(pos); }
  const IndexedLemma& LemmaOf(const Section& s) const { return Part(s.pos).lemmas[s.lemma]; }
  const std::string& WrittenOf(const Section& s) const {
    if (s.lemma == NoLemma) return forms_.UnmatchedExceptions()[s.unmatched].base;
    return written_[static_cast<std::size_t>(s.pos)][s.lemma];
  }

  // The first spelling to arrive becomes the headword shown. The reference lasts only until
  // another entry is added.
  Entry& EntryFor(const std::string& headword) {
    std::string key = FoldKey(headword);
    const auto [found, added] = byKey_.try_emplace(key, entries_.size());
    if (added) entries_.push_back({std::move(key), headword, {}});
    return entries_[found->second];
  }

  void AddSection(const std::string& headword, const Section& section) {
    auto& sections = EntryFor(headword).sections;
    if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
      sections.push_back(section);
    }
  }

  void AddLemmas(PartOfSpeech pos) {
    auto& written = written_[static_cast<std::size_t>(pos)];
    const auto& lemmas = Part(pos).lemmas;
    for (std::uint32_t i = 0; i < lemmas.size(); ++i) {
      written.push_back(WrittenForm(Part(pos), lemmas[i]));
      // The kind is a filler here, since rendering reads it only for forms.
      AddSection(written.back(), {pos, i, false, FormKind::OtherForm});
    }
  }

  void AddForms(PartOfSpeech pos) {
    const auto& lemmas = Part(pos).lemmas;
    for (std::uint32_t i = 0; i < lemmas.size(); ++i) {
      const std::string& written = written_[static_cast<std::size_t>(pos)][i];
      for (const InflectedForm& form : forms_.Of(pos, lemmas[i], written)) {
        // A form spelled like its own lemma, such as a plural "sheep", would only add "plural of
        // sheep" to the entry for "sheep".
        if (FoldKey(form.form) == FoldKey(written)) continue;
        AddSection(form.form, {pos, i, true, form.kind});
      }
    }
  }

  void AddUnmatchedForms() {
    const auto& unmatched = forms_.UnmatchedExceptions();
    for (std::uint32_t i = 0; i < unmatched.size(); ++i) {
      AddSection(unmatched[i].form.form,
                 {unmatched[i].pos, NoLemma, true, unmatched[i].form.kind, i});
    }
  }

  // A plural stands for the senses that are not one individual thing.
  std::vector<std::string> SenseLines(const Section& section) const {
    // Must come before LemmaOf, for which NoLemma is no valid index.
    if (section.lemma == NoLemma) return {};
    const WordNetPart& part = Part(section.pos);
    const bool onlyKinds = section.isForm && section.kind == FormKind::Plural;
    std::vector<std::string> lines;
    for (const std::uint32_t s : LemmaOf(section).senses) {
      if (onlyKinds && part.synsets[s].instance) continue;
      // Numbers count the lines kept, not the senses: if the second of three is skipped, the
      // others become 1 and 2.
      lines.push_back(std::string(SenseLabels[static_cast<std::size_t>(section.pos)]) + " " +
                      std::to_string(lines.size() + 1) + ". " + part.synsets[s].gloss);
    }
    return lines;
  }

  void Emit(std::string_view line, std::string& text) const {
    text += line;
    text += LineEnd;
  }

  // Repeats the prefix because the lengthened line could itself be a headword.
  void EmitDefinition(std::string line, BuiltDictionary& built) const {
    while (byKey_.contains(FoldKey(line))) line.insert(0, "- ");
    Emit(line, built.text);
    ++built.figures.definitionLines;
  }

  void WriteEntry(const Entry& entry, BuiltDictionary& built) const {
    Emit(entry.headword, built.text);
    // An entry always has a section, as AddSection is the only caller of EntryFor.
    const bool lemmaEntry = !entry.sections.front().isForm;
    ++(lemmaEntry ? built.figures.lemmaEntries : built.figures.formEntries);
    for (const Section& section : entry.sections) {
      if (section.isForm) {
        EmitDefinition(std::string(FormLabel(section.kind)) + " " + WrittenOf(section), built);
        if (lemmaEntry) ++built.figures.formsInLemmaEntries;
      }
      for (std::string& line : SenseLines(section)) {
        // Senses repeated under a form count only as definition lines.
        if (!section.isForm) ++built.figures.senseLines;
        EmitDefinition(std::move(line), built);
      }
    }
    Emit(EntryEnd, built.text);
  }

  const WordNetDatabase& database_;
  InflectedForms forms_;
  // Per part of speech, parallel to that part's lemmas: the same index gives the written spelling.
  std::array<std::vector<std::string>, PartsOfSpeech.size()> written_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace

BuiltDictionary BuildDictionary(const WordNetDatabase& database, const KnownWords* knownWords) {
  return Builder(database, knownWords).Write();
}

}  // namespace olvin
