// olvin-data dictd: a dictd database as a plain dictionary source; olvin-data merge: plain
// dictionaries merged into one, each entry labelled with its source.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace olvin {

struct DictdOptions {
  std::string database;  // the path without ".index"
  std::string outPath;
  std::string markup;  // "gcide" or "plain"; empty: gcide for a database named gcide
  std::vector<std::string> wordLists;
};

// Throws ToolError naming the file (and line) that failed.
void RunDictdCommand(FileSystem& files, const DictdOptions& options, std::ostream& report);

// sources: "LABEL=FILE" in order of precedence. Throws ToolError for a malformed source and when
// the merged dictionary fails its checks (nothing is written then).
// wordLists: words written with accents get the entry of their plain spelling. aliases: "none",
// "both", "question", "words" or "common:N", the lines that catch a term left with its punctuation
// (lexicon/query_aliases.h).
void RunMergeCommand(FileSystem& files, const std::string& outPath,
                     const std::vector<std::string>& sources,
                     const std::vector<std::string>& wordLists, const std::string& aliases,
                     std::ostream& report);

}  // namespace olvin
