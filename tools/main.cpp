// olvin-data: the tool for the people who write and ship Olvin's data files.
#include <CLI/CLI.hpp>
#include <iostream>

#include "knowledge/posix_file_system.h"
#include "tools/exit_codes.h"
#include "tools/wordnet_command.h"

namespace olvin {
namespace {

constexpr const char* Description =
    "olvin-data: builds, checks, enciphers and deciphers Olvin's data files.\n"
    "Exit codes: 0 success, 1 'check' found problems, 2 error (the message names the file).";

int Run(int argc, char** argv) {
  CLI::App app(Description, "olvin-data");
  app.require_subcommand(1);
  PosixFileSystem files;

  // DIR is optional before OUT, so both arrive as one list of one or two paths.
  std::vector<std::string> wordnetPaths;
  auto* wordnet = app.add_subcommand(
      "wordnet", "Build a plain dictionary source (data2.txt form) from the WordNet 3.0 database");
  wordnet
      ->add_option("DIR OUT", wordnetPaths,
                   std::string("[DIR] OUT: WordNet database directory (default ") +
                       DefaultWordNetDirectory + ") and the dictionary source to write")
      ->required()
      ->expected(1, 2);
  wordnet->callback([&] {
    const std::string dir = wordnetPaths.size() == 2 ? wordnetPaths[0] : DefaultWordNetDirectory;
    RunWordnetCommand(files, dir, wordnetPaths.back(), std::cout);
  });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? ExitSuccess : ExitError;
  }
  return ExitSuccess;
}

}  // namespace
}  // namespace olvin

int main(int argc, char** argv) {
  try {
    return olvin::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "olvin-data: " << error.what() << "\n";
    return olvin::ExitError;
  }
}
