// olvin-data: the tool for the people who write and ship Olvin's data files.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "build_settings.h"
#include "platform/posix_file_system.h"
#include "terminal/standard_streams_chat.h"
#include "tools/check_command.h"
#include "tools/dictd_command.h"
#include "tools/encoding_commands.h"
#include "tools/exit_codes.h"
#include "tools/wordnet_command.h"

namespace olvin {
namespace {

constexpr const char* Description =
    "olvin-data: builds, checks, enciphers and deciphers Olvin's data files.\n"
    "Exit codes: 0 success, 1 'check' found problems, 2 error (the message names the file).";

// Ten nanoseconds a step types two seconds a character: slower helps nobody.
constexpr double MaxPauseStepNs = 10;

using Encoding = void (*)(FileSystem&, const std::string&, const std::string&);

// One row becomes one subcommand. from and to are only help text for its two paths, not defaults:
// both paths must be given.
struct EncodingCommand {
  const char* name;
  const char* help;
  const char* from;
  const char* to;
  Encoding run;
};

// The callbacks refer to these rows after the constructor is done, so the table has to outlive the
// Tool; at namespace scope it does. A further encoding needs only a row here and a function of the
// Encoding type.
const EncodingCommand EncodingCommands[] = {
    {"encode-responses", "Encipher a response source line by line, as the program builds data.dat",
     "data.txt", "data.dat", EncodeResponses},
    {"decode-responses", "Decipher data.dat into its trimmed plain lines (CR LF)", "data.dat",
     "data.txt", DecodeResponses},
    {"encode-dictionary",
     "Encipher a plain dictionary as one stream, as the program builds data2.dat", "data2.txt",
     "data2.dat", EncodeDictionary},
    {"decode-dictionary", "Decipher data2.dat into its plain dictionary text", "data2.dat",
     "data2.txt", DecodeDictionary},
};

struct Paths {
  std::string from;
  std::string to;
};

// Binds the command line to the commands. The constructor declares each subcommand with options
// that write straight into the members below and a callback that reads them. Parsing fills the
// members first and then runs the callback of the chosen subcommand, so the work itself happens
// inside Run. The options keep references to the members and the callbacks keep this, so a Tool
// must not be copied or moved once built.
class Tool {
 public:
  Tool() : app_(Description, "olvin-data") {
    app_.set_version_flag("--version", std::string("olvin-data ") + std::string(Version));
    // Exactly one subcommand a run: with none, or with two, parsing fails before a callback runs.
    app_.require_subcommand(1);
    AddWordnet();
    AddDictd();
    for (const EncodingCommand& command : EncodingCommands) AddEncoding(command);
    AddCheck();
    AddChat();
  }

  // Commands run inside parse, through their callbacks. A command's ToolError is not a ParseError,
  // so it passes through here and reaches main.
  int Run(int argc, char** argv) {
    try {
      app_.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
      // --help and --version arrive here as errors with code 0: exit prints their text and the run
      // succeeds. Usage errors have codes of the library's own, such as 106 for a missing required
      // option; folding them into 2 keeps the documented codes true.
      return app_.exit(error) == 0 ? ExitSuccess : ExitError;
    }
    return exitCode_;
  }

 private:
  void AddWordnet() {
    auto* command = app_.add_subcommand("wordnet", "Build a plain dictionary from WordNet 3.0");
    command->footer(
        "Writes OUT in the data2.txt form (CR LF): an entry for every WordNet lemma, with one "
        "numbered line per sense, then entries for plurals, verb forms (-s, -ed, -ing) and "
        "comparisons, irregular ones from the exception lists. Prints the figures of the build.");
    // DIR is optional before OUT, so both arrive as one list of one or two paths.
    command
        ->add_option("paths", wordnetPaths_,
                     std::string("The WordNet database directory (default ") +
                         DefaultWordNetDirectory + ") and the dictionary source to write")
        ->type_name("[DIR] OUT")
        ->required()
        ->expected(1, 2);
    // Without allow_extra_args(false) a list option would go on taking the arguments after its
    // first value: in "--words list.txt OUT" it would swallow OUT. Each further list needs its own
    // --words.
    command
        ->add_option("--words", wordnetWords_,
                     "A word list (one word a line); the forms that WordNet's suffix rules "
                     "take back to a lemma get an entry when a list holds them")
        ->allow_extra_args(false);
    command->callback([this] {
      // One path is OUT alone; with two the first is the directory. "out.txt" reads the default
      // directory, "wn out.txt" reads wn, and back() is OUT in both cases. required() and
      // expected(1, 2) rule out an empty list, on which back() would be undefined.
      const bool withDir = wordnetPaths_.size() == 2;
      RunWordnetCommand(files_, withDir ? wordnetPaths_[0] : DefaultWordNetDirectory,
                        wordnetPaths_.back(), wordnetWords_, std::cout);
    });
  }

  void AddDictd() {
    auto* command = app_.add_subcommand("dictd", "Build a plain dictionary from a dictd database");
    command->footer(
        "Reads DATABASE.index and DATABASE.dict.dz (or .dict) and writes OUT in the data2.txt "
        "form: one entry per headword, senses numbered per part of speech, markup, "
        "pronunciation, etymology and source tags removed, text in Windows-1252. With word lists, "
        "only their headwords are taken, and the forms of nouns, verbs and adjectives that a list "
        "holds get entries too.");
    command->add_option("DATABASE", dictd_.database, "The database without its suffix")->required();
    command->add_option("OUT", dictd_.outPath, "The dictionary source to write")->required();
    // Stays empty when not given, which makes MarkupFor go by the database's name. The value is
    // tested there, not by the parser.
    command->add_option("--markup", dictd_.markup, "gcide or plain (default: by the name)");
    command->add_option("--words", dictd_.wordLists, "A word list (one word a line)")
        ->allow_extra_args(false);
    command->callback([this] { RunDictdCommand(files_, dictd_, std::cout); });

    auto* merge = app_.add_subcommand("merge", "Merge plain dictionaries, labelling each entry");
    merge->footer(
        "Each headword's entry comes whole from the first source that has it (ignoring case) "
        "and ends with a line naming that source. Definition lines equal to a headword get "
        "\"- \" before them. The result is checked before it is written.");
    merge->add_option("OUT", mergeOut_, "The merged dictionary source to write")->required();
    // Takes the plain arguments after OUT, one or more. Their order is kept, since it decides
    // which source's entry wins.
    merge->add_option("SOURCES", mergeSources_, "LABEL=FILE, in order of precedence")->required();
    merge
        ->add_option("--words", mergeWords_,
                     "A word list: its words written with accents get the entry of their plain "
                     "spelling")
        ->allow_extra_args(false);
    merge->add_option("--aliases", mergeAliases_,
                      "Lines before headwords that catch a term left with its punctuation: none "
                      "(the default), both (\"cat.\" and \"cat?\" before every headword), "
                      "question (\"cat?\" alone), words (both, before the headwords the word lists "
                      "know) or common:N (both, before the N headwords used most in the "
                      "definitions)");
    merge->callback([this] {
      RunMergeCommand(files_, mergeOut_, mergeSources_, mergeWords_, mergeAliases_, std::cout);
    });
  }

  void AddEncoding(const EncodingCommand& encoding) {
    // The options keep references into the Paths, and this method runs once for each table row.
    // Each Paths has its own allocation, whose address stays the same when the vector grows; held
    // by value, earlier ones would move and leave their options writing to freed memory.
    Paths* paths = encodingPaths_.emplace_back(std::make_unique<Paths>()).get();
    auto* command = app_.add_subcommand(encoding.name, encoding.help);
    command->add_option("FROM", paths->from, encoding.from)->required();
    command
        ->add_option("TO", paths->to, std::string(encoding.to) + " (replaced only when complete)")
        ->required();
    // encoding refers to a table row, not to a local, so the captured reference stays valid after
    // this method returns; paths is captured as a copy of the pointer.
    command->callback([this, &encoding, paths] { encoding.run(files_, paths->from, paths->to); });
  }

  void AddCheck() {
    auto* command = app_.add_subcommand("check", "Check a response source (data.txt)");
    command->footer(
        "Reports, with line numbers: groups over 26 lines and rows past 20000 (dropped), groups "
        "after two empty lines (never consulted), triggers that an earlier trigger always beats, "
        "triggers that take dictionary questions or fact commands, rows without replies, empty "
        "default replies, bytes that look like UTF-8, and conversation cases that something else "
        "answers. Then figures, what each trigger catches of the word lists and what it swallows "
        "of the corpus (information, not findings).\n"
        "A cases file holds one case a line, INPUT => EXPECTED, where EXPECTED is a trigger as "
        "its line in FILE reads, entry (a dictionary entry), default (a default reply) or fact "
        "(a fact command); empty lines and lines beginning with # are skipped. Entry and default "
        "cases need --dictionary.\n"
        "A corpus holds one typed line a row, INTENT<TAB>LINE (a first row intent<TAB>line is a "
        "header; empty rows and rows beginning with # are skipped). A trigger swallows a line "
        "of the corpus that has at least two words more than it while it is at most a third of "
        "the line's characters, and a line of another intent than most of the lines it catches "
        "(the first by name on a tie).\n"
        "Exit code: 0 when clean, 1 when something was found or a case fails, 2 on error.");
    // Not required: without FILE the path that CheckOptions starts with is used, and
    // capture_default_str shows it in the help.
    command->add_option("FILE", check_.path, "Response source")->capture_default_str();
    command
        ->add_option("--dictionary", check_.dictionaries,
                     "Plain dictionary (data2.txt form), repeatable, read in order as one: count "
                     "the headwords each trigger hides and the idle prompts a dictionary entry "
                     "answers")
        ->allow_extra_args(false);
    command->add_option("--follow-ups", check_.followUps,
                        "Common short answers, one a line (# begins a note): count how many reach "
                        "a trigger when typed after one of Olvin's questions, as typed and with a "
                        "capital first letter, and list those that do not");
    command->add_option("--cases", check_.cases,
                        "Conversation cases, INPUT => EXPECTED a line: run each as a turn and "
                        "report, with its line, each that something else answers");
    command
        ->add_option("--words", check_.wordLists,
                     "A word list (one word a line), repeatable: report, for each trigger, the "
                     "words it catches when typed alone and the later triggers it catches")
        ->allow_extra_args(false);
    command->add_option("--corpus", check_.corpus,
                        "Typed lines with their intents, INTENT<TAB>LINE a row: answer each and "
                        "report the lines each trigger swallows and the intents of which more "
                        "than half the lines get a default reply");
    // The result is kept because findings are an outcome, not an error: the command returns its
    // code instead of throwing.
    command->callback([this] { exitCode_ = RunCheckCommand(files_, check_, std::cout); });
  }

  void AddChat() {
    auto* command = app_.add_subcommand("chat", "Talk to Olvin in the terminal");
    command->footer(
        "Uses the data files of the current directory through the program's own start-up: "
        "data.dat is rebuilt from data.txt when that is there, data2.dat is built from data2.txt "
        "when absent (and data2.txt is then removed); a failure names its file, and when not even "
        "the response table loaded the chat does not start (exit code 2). One line a turn; "
        "/quit or the end of the input ends the chat. On a terminal replies are typed, wrapped "
        "at its width, with a prompt and line editing; Ctrl+C drops the line being edited, and "
        "pressed twice on an empty line ends the chat, as Ctrl+D does. Otherwise each reply is "
        "printed whole.");
    command->add_flag("--instant", chat_.instant, "Print replies at once, without typing pauses");
    command->add_option("--seed", chat_.seed, "Seed the random generator with N after start-up");
    command->add_flag("--explain", chat_.explain,
                      "After each answer, say which row, entry or fallback gave it");
    // A stream writes 0.25 as "0.25", where std::to_string would give "0.250000". The text serves
    // the help alone; without the option, chat_ keeps the value it starts with.
    std::ostringstream buildStep;
    buildStep << PauseStepNs;
    command
        ->add_option("--pause-step", chat_.pauseStepNs,
                     "One typing pause step in nanoseconds (0.25 types 20 characters a second)")
        ->default_str(buildStep.str())
        ->check([](const std::string& text) {
          // Written as a test that NaN fails too.
          const double step = std::strtod(text.c_str(), nullptr);
          // An empty string means accepted, any other is the error shown. 0 and 10 pass, 10.5 does
          // not. Turned round into step < 0 || step > MaxPauseStepNs, the test would let NaN
          // through, as both comparisons are false for it.
          return step >= 0 && step <= MaxPauseStepNs
                     ? std::string()
                     : std::string("a pause step is from 0 to 10 nanoseconds");
        });
    command->callback(
        [this] { exitCode_ = RunChatOnStandardStreams(chat_) ? ExitSuccess : ExitError; });
  }

  CLI::App app_;
  PosixFileSystem files_;
  // Changed only by check and chat. The other commands report failure by throwing, so a normal
  // return from them leaves success.
  int exitCode_ = ExitSuccess;
  std::vector<std::string> wordnetPaths_;
  std::vector<std::string> wordnetWords_;
  DictdOptions dictd_;
  std::string mergeOut_;
  std::vector<std::string> mergeSources_;
  std::vector<std::string> mergeWords_;
  // Passed on as it stands when --aliases is not given, so it must be a choice that
  // ParseAliasChoice accepts.
  std::string mergeAliases_ = "none";
  std::vector<std::unique_ptr<Paths>> encodingPaths_;
  CheckOptions check_;
  ChatOptions chat_;
};

}  // namespace
}  // namespace olvin

// The Tool is built inside the try as well, so an error while the options are declared also ends
// in a message and code 2. Errors go to std::cerr and the commands' figures to std::cout, so
// redirecting the figures leaves the errors visible.
int main(int argc, char** argv) {
  try {
    return olvin::Tool().Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "olvin-data: " << error.what() << "\n";
    return olvin::ExitError;
  }
}
