/*
 * Turns a dictd database, or several plain dictionaries, into one plain dictionary file and
 * reports the figures of the run. Both commands take the same path: the options are settled, the
 * word lists are read into one set of known words, the entries are built in memory and turned into
 * text, and the text goes to WriteOutputFile in one go. A refused option, source or check throws
 * ToolError before that write, so the output is not touched. The report comes last and so stands
 * for a file that was written.
 */
#include "tools/dictd_command.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>

#include "lexicon/dictd_database.h"
#include "lexicon/dictd_dictionary.h"
#include "lexicon/dictionary_merger.h"
#include "lexicon/input_file.h"
#include "lexicon/known_words.h"
#include "lexicon/query_aliases.h"
#include "lexicon/tool_error.h"
#include "tools/output_file.h"

namespace olvin {

namespace {

// A markup that is given wins over the database's name, and an unknown one is refused. With none
// given only the last part of the path counts, compared exactly: "/data/gcide" gives Gcide, while
// "/data/gcide2" or "/data/GCIDE" gives Plain.
DictdMarkup MarkupFor(const DictdOptions& options) {
  if (options.markup == "gcide") return DictdMarkup::Gcide;
  if (options.markup == "plain") return DictdMarkup::Plain;
  if (!options.markup.empty()) {
    throw ToolError("unknown markup \"" + options.markup + "\" (gcide or plain)");
  }
  const std::string name = std::filesystem::path(options.database).filename().string();
  return name == "gcide" ? DictdMarkup::Gcide : DictdMarkup::Plain;
}

// A steady clock, so that setting the system time during a long build cannot distort the figure.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void RunDictdCommand(FileSystem& files, const DictdOptions& options, std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  const DictdMarkup markup = MarkupFor(options);
  const KnownWords known = ReadKnownWords({options.wordLists.begin(), options.wordLists.end()});
  const DictdDatabase database(options.database);
  // A null pointer, not an empty set, tells the builder that no word list was given.
  const DictdDictionary built =
      BuildDictdDictionary(database, markup, options.wordLists.empty() ? nullptr : &known);
  const std::string text = WritePlainDictionary(built.entries);
  WriteOutputFile(files, options.outPath, text);

  const DictdFigures& f = built.figures;
  report << "wrote " << options.outPath << "\n"
         << "  articles:                       " << f.articles << "\n"
         << "    headword in no word list:     " << f.unknownHeadwords << "\n"
         << "    another word's article:       " << f.otherArticles << "\n"
         << "    nothing left after cleaning:  " << f.emptyArticles << "\n"
         << "  entries headed by a headword:   " << f.headwordEntries << "\n"
         << "  entries headed by a form:       " << f.formEntries << "\n"
         << "  bytes:                          " << text.size() << "\n"
         << "  seconds:                        " << SecondsSince(start) << "\n";
}

void RunMergeCommand(FileSystem& files, const std::string& outPath,
                     const std::vector<std::string>& sources,
                     const std::vector<std::string>& wordLists, const std::string& aliases,
                     std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  const std::optional<AliasChoice> aliasChoice = ParseAliasChoice(aliases);
  // Tested before any source is read, so a mistyped choice fails at once.
  if (!aliasChoice) {
    throw ToolError("\"" + aliases + "\": the aliases are none, both, question, words or common:N");
  }
  std::vector<LabelledSource> labelled;
  for (const std::string& source : sources) {
    // The first '=' divides label from path, so the path may hold more of them: "WN=a=b.txt" gives
    // label WN and path a=b.txt. Refused are "=b.txt" (no label), "b.txt" (no '=') and "WN=" (no
    // path).
    const std::size_t equals = source.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == source.size()) {
      throw ToolError("\"" + source + "\": a source is LABEL=FILE");
    }
    const std::string path = source.substr(equals + 1);
    labelled.push_back({source.substr(0, equals), ParsePlainDictionary(ReadInputFile(path), path)});
  }
  const KnownWords known = ReadKnownWords({wordLists.begin(), wordLists.end()});
  MergedDictionary merged =
      MergeDictionaries(std::move(labelled), wordLists.empty() ? nullptr : &known);
  const DictionaryCheck& check = merged.check;
  if (!check.Passed()) {
    throw ToolError(
        outPath + ": not written, the merged dictionary fails its checks: " +
        std::to_string(check.duplicateHeadwords) + " duplicate headwords, " +
        std::to_string(check.linesEqualToAHeadword) + " definition lines equal to a headword, " +
        std::to_string(check.entriesWithoutDefinition) + " entries without definition, " +
        std::to_string(check.malformedLines) + " malformed lines");
  }
  // Changes merged.entries in place, which is why merged is not const. The text has to be made
  // after this, or the aliases would be missing from the file.
  const AliasFigures aliased =
      AddQueryAliases(*aliasChoice, merged.entries, wordLists.empty() ? nullptr : &known);
  const std::string text = WritePlainDictionary(merged.entries);
  WriteOutputFile(files, outPath, text);

  report << "wrote " << outPath << "\n"
         << "  source      offered     taken    hidden  no text     lines\n";
  for (const SourceFigures& f : merged.sources) {
    char row[160];
    // snprintf stops at 159 characters and a terminator, so a very long label shortens the row
    // instead of overrunning the buffer.
    std::snprintf(row, sizeof row, "  %-10s %8zu  %8zu  %8zu  %7zu  %8zu\n", f.label.c_str(),
                  f.offered, f.taken, f.hidden, f.withoutDefinition, f.lines);
    report << row;
  }
  report << "  entries:                              " << merged.entries.size() << "\n"
         << "  spellings with accents added:         " << merged.accentedSpellings << "\n"
         << "  lines given \"- \" (equal to a headword): " << merged.changedLines << "\n"
         << "  checks: headwords unique ignoring case, no definition line equals a headword, "
            "every entry has a definition: passed\n";
  if (aliasChoice->layout != AliasLayout::None) {
    report << "  query aliases (" << aliases << "):  " << aliased.aliases << " lines before "
           << aliased.entries << " headwords, " << aliased.skipped
           << " left out (equal to a headword), " << aliased.changedLines
           << " definition lines given \"- \"\n";
  }
  report << "  bytes:                                " << text.size() << "\n"
         << "  seconds:                              " << SecondsSince(start) << "\n";
}

}  // namespace olvin
