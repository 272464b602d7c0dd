/*
 * Builds the dictionary text from a WordNet directory, writes it out and prints the figures of the
 * build. The steps run in a fixed order, word lists, database, output file, report, so an
 * exception from an earlier step leaves no figures printed.
 */
#include "tools/wordnet_command.h"

#include <chrono>
#include <ostream>

#include "lexicon/dictionary_builder.h"
#include "lexicon/known_words.h"
#include "lexicon/wordnet_reader.h"
#include "tools/output_file.h"

namespace olvin {

void RunWordnetCommand(FileSystem& files, const std::string& directory, const std::string& outPath,
                       const std::vector<std::string>& wordLists, std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  const KnownWords known = ReadKnownWords({wordLists.begin(), wordLists.end()});
  // With no word lists the builder gets a null pointer instead of an empty set, which keeps "no
  // lists given" distinct from "lists that hold no words".
  const BuiltDictionary built =
      BuildDictionary(ReadWordNet(directory), wordLists.empty() ? nullptr : &known);
  WriteOutputFile(files, outPath, built.text);
  // Taken after the write, so the seconds cover reading, building and writing.
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  const DictionaryFigures& f = built.figures;
  report << "wrote " << outPath << "\n"
         << "  entries:                " << f.entries << "\n"
         << "    headed by a lemma:    " << f.lemmaEntries << "\n"
         << "    headed by a form:     " << f.formEntries << "\n"
         << "  senses of the lemmas:   " << f.senseLines << "\n"
         << "  definition lines:       " << f.definitionLines << "\n"
         << "  forms in lemma entries: " << f.formsInLemmaEntries << "\n"
         << "  listed forms whose base is no lemma (label only): " << f.unmatchedExceptions << "\n"
         << "  bytes:                  " << built.text.size() << "\n"
         << "  seconds:                " << seconds.count() << "\n";
}

}  // namespace olvin
