#include "tools/wordnet_command.h"

#include <chrono>
#include <ostream>

#include "tools/dictionary_builder.h"
#include "tools/output_file.h"
#include "tools/wordnet_reader.h"

namespace olvin {

void RunWordnetCommand(FileSystem& files, const std::string& directory, const std::string& outPath,
                       std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  const BuiltDictionary built = BuildDictionary(ReadWordNet(directory));
  WriteOutputFile(files, outPath, built.text);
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
