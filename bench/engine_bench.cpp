// The start-up sequence and dictionary lookups on a dictionary the size of the real one (20 MB,
// 500,000 lines), or on the one named by OLVIN_DICTIONARY (a plain "data2.txt", or a "data2.dat"
// when the name ends in ".dat"). Start-up is set beside OpenSSL deciphering the same "data2.dat"
// bytes in memory; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>
#include <openssl/sha.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/conversation.h"
#include "engine/typewriter.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/posix_file_system.h"
#include "platform/text.h"
#include "startup/startup.h"

namespace {

using namespace olvin;

constexpr std::size_t GeneratedLines = 500000;

// A small deterministic generator, so every run measures the same dictionary.
class Draws {
 public:
  // Steps a linear congruential generator whose state wraps modulo 2^64, then gives a number from
  // 0 to n - 1. The shift keeps the upper 31 bits, because the low bits of such a generator repeat
  // after short periods. n must not be 0.
  std::uint32_t Below(std::uint32_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((state_ >> 33) % n);
  }

 private:
  std::uint64_t state_ = 42;
};

// Headword indexes this with a number modulo 32, so it must keep 32 entries. No syllable is the
// beginning of another, so a joined word splits in only one way; a new syllable that breaks this
// could give two indexes the same headword.
constexpr const char* Syllables[] = {"ab",  "ka",  "lo",  "mer", "ni",  "pos", "qua", "ri",
                                     "sa",  "te",  "ul",  "ven", "wo",  "xi",  "yo",  "zan",
                                     "bre", "cli", "dro", "fen", "gri", "hal", "jun", "kel",
                                     "lim", "mor", "nus", "ost", "pel", "rum", "sto", "tri"};
constexpr const char* Words[] = {"a",     "the",   "of",      "to",        "in",         "that",
                                 "which", "small", "animal",  "person",    "having",     "quality",
                                 "state", "act",   "process", "used",      "especially", "or",
                                 "by",    "with",  "from",    "something", "kind",       "form"};

// Unique for every index below 32^4.
std::string Headword(std::uint32_t index) {
  // Takes the index as four base-32 digits, lowest first: 33 gives the digits 1, 1, 0, 0 and so
  // "kakaabab", which becomes "Kakaabab".
  std::string word;
  for (int i = 0; i < 4; ++i, index /= 32) word += Syllables[index % 32];
  word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Whole words are added until the drawn length of 50 to 89 is reached, so the last one can
// overshoot by up to 10 characters; with the full stop a line has 51 to 100.
std::string DefinitionLine(Draws& draws) {
  std::string line = Words[draws.Below(std::size(Words))];
  line[0] = static_cast<char>(line[0] - 32);
  const std::size_t length = 50 + draws.Below(40);
  while (line.size() < length) line += std::string(" ") + Words[draws.Below(std::size(Words))];
  return line + ".";
}

std::string GeneratedDictionary() {
  Draws draws;
  std::string text;
  text.reserve(21 << 20);
  std::size_t lines = 0;
  // Stops once an entry of the greatest length, 5 lines, might not fit. An entry takes at least 3
  // lines, so fewer than 170,000 headwords are made, well under the 32^4 = 1,048,576 that Headword
  // keeps distinct.
  for (std::uint32_t entry = 0; lines + 5 <= GeneratedLines; ++entry) {
    text += Headword(entry) + "\r\n";
    const std::uint32_t definitions = 1 + draws.Below(3);
    for (std::uint32_t i = 0; i < definitions; ++i) text += DefinitionLine(draws) + "\r\n";
    text += "~~~\r\n";
    lines += definitions + 2;
  }
  return text;
}

std::string GeneratedResponses() {
  std::string text;
  for (int group = 0; group < 500; ++group) {
    text += "trigger phrase " + std::to_string(group) + "\r\n";
    for (int reply = 0; reply < 8; ++reply)
      text += "a reply of some length, number " + std::to_string(reply) + "\r\n";
    text += "\r\n";
  }
  return text;
}

// Reads in binary mode so that "\r\n" and enciphered bytes arrive unchanged; a file that cannot be
// opened throws instead of passing for an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A directory holding "data.dat" and "data2.dat", and what the benchmarks compare against.
struct Fixture {
  std::string directory;
  std::string plainDictionary;
  std::string enciphered;
  std::string lastHeadword;

  Fixture() {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/olvin-engine-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory = pattern;
    PosixFileSystem files;
    WriteFile(directory + "/data.txt", GeneratedResponses());
    BuildResponseFile(files, directory + "/data.txt", directory + "/data.dat");
    std::filesystem::remove(directory + "/data.txt");
    const char* given = std::getenv("OLVIN_DICTIONARY");
    // An unset variable becomes an empty path, which fails the ".dat" test and leads to the
    // generated dictionary.
    const std::string path = given ? given : "";
    if (path.size() > 4 && path.substr(path.size() - 4) == ".dat") {
      std::filesystem::copy_file(path, directory + "/data2.dat");
    } else {
      WriteFile(directory + "/data2.txt", given ? ReadFile(path) : GeneratedDictionary());
      BuildDictionaryFile(files, directory + "/data2.txt", directory + "/data2.dat");
    }
    enciphered = ReadFile(directory + "/data2.dat");
    // Read back from the enciphered file and not kept from the input, so both branches above get
    // the text the same way.
    plainDictionary = DecipherDictionaryFile(files, directory + "/data2.dat");
    lastHeadword = LastHeadword(plainDictionary);
  }
  ~Fixture() { std::filesystem::remove_all(directory); }

  static std::string LastHeadword(const std::string& text) {
    DictionaryList list;
    list.LoadFromText(text);
    std::size_t line = list.LineCount() - 1;  // the last "~~~"
    while (line > 0 && list.Line(line - 1) != "~~~") --line;
    return std::string(list.Line(line));
  }
};

// Built on the first call and shared by the benchmarks; as a static it is destroyed at normal
// exit, which removes the directory.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

// OpenSSL's Blowfish in CBC mode under the same key and start vector, with the same tail rule,
// into a buffer allocated beforehand: the cipher's time alone.
void OpenSslDecipher(const std::string& enciphered, std::string& plain) {
  // The key is the 20-byte SHA-1 digest of the passphrase, and the start vector is the base block
  // enciphered under that key. Both are worked out on every call, so they count in the measured
  // time.
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(DataPassphrase.data()), DataPassphrase.size(),
       digest);
  BF_KEY key;
  BF_set_key(&key, SHA_DIGEST_LENGTH, digest);
  unsigned char vector[8];
  BF_ecb_encrypt(StartVectorBase.data(), vector, &key, BF_ENCRYPT);
  // Rounds down to whole 8-byte blocks: 21 bytes give 16 for CBC and a tail of 5.
  const std::size_t whole = enciphered.size() / 8 * 8;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  const auto* in = reinterpret_cast<const unsigned char*>(enciphered.data());
  // Leaves the last enciphered block in vector, or the start vector if there was no whole block;
  // the tail below depends on that, so this must run first.
  BF_cbc_encrypt(in, out, static_cast<long>(whole), &key, vector, BF_DECRYPT);
  if (whole < enciphered.size()) {
    unsigned char stream[8];
    // Enciphers the vector into a key stream for the tail: of 21 bytes, bytes 16 to 20 are XORed
    // with stream[0] to stream[4]. The output stays as long as the input, without padding.
    BF_ecb_encrypt(vector, stream, &key, BF_ENCRYPT);
    for (std::size_t i = whole; i < enciphered.size(); ++i) out[i] = in[i] ^ stream[i - whole];
  }
}

const DictionaryList& LoadedList() {
  static const DictionaryList list = [] {
    DictionaryList loaded;
    loaded.LoadFromText(Data().plainDictionary);
    return loaded;
  }();
  return list;
}

void SetSizeCounters(benchmark::State& state, const DictionaryList& list) {
  state.counters["text_bytes"] = static_cast<double>(Data().plainDictionary.size());
  state.counters["lines"] = static_cast<double>(list.LineCount());
  state.counters["list_bytes"] = static_cast<double>(list.MemoryBytes());
}

// From "data.dat" and "data2.dat" on disk to a loaded table and list.
void BM_StartupSequence(benchmark::State& state) {
  PosixFileSystem files;
  for (auto _ : state) {
    // New objects for every iteration, so each one loads from nothing; freeing them at the end of
    // the body is timed too.
    ResponseTable table;
    DictionaryList list;
    RunStartupSequence(Data().directory, table, list, files);
    benchmark::DoNotOptimize(list.LineCount());
  }
  SetSizeCounters(state, LoadedList());
}

void BM_DecipherDictionaryFile(benchmark::State& state) {
  PosixFileSystem files;
  for (auto _ : state) {
    // Includes reading the file, while BM_OpenSslDecipher starts from bytes in memory, so their
    // ratio charges the file access to this side.
    benchmark::DoNotOptimize(DecipherDictionaryFile(files, Data().directory + "/data2.dat"));
  }
}

void BM_LoadListFromText(benchmark::State& state) {
  for (auto _ : state) {
    DictionaryList list;
    list.LoadFromText(Data().plainDictionary);
    benchmark::DoNotOptimize(list.LineCount());
  }
}

void BM_OpenSslDecipher(benchmark::State& state) {
  std::string plain(Data().enciphered.size(), '\0');
  // One untimed run first checks that both ciphers give the same text; a ratio between different
  // results would mean nothing.
  OpenSslDecipher(Data().enciphered, plain);
  if (plain != Data().plainDictionary) {
    state.SkipWithError("OpenSSL deciphers to other bytes");
    return;
  }
  for (auto _ : state) {
    OpenSslDecipher(Data().enciphered, plain);
    benchmark::ClobberMemory();
  }
}

void BM_FindLineMiss(benchmark::State& state) {
  // A miss as long as a headword, among the most lines of one length.
  const std::string query(Data().lastHeadword.size(), 'q');
  for (auto _ : state) benchmark::DoNotOptimize(LoadedList().FindLine(query));
  SetSizeCounters(state, LoadedList());
}

void BM_FindLineLastEntry(benchmark::State& state) {
  const std::string query = LowerAscii(Data().lastHeadword);
  if (LoadedList().FindLine(query) < 0) state.SkipWithError("last headword not found");
  for (auto _ : state) benchmark::DoNotOptimize(LoadedList().FindLine(query));
}

// The frames of a 10,000-character default reply: their memory, and the time to make them.
void BM_TypedReplyFrames(benchmark::State& state) {
  const std::string reply(10000, 'a');
  ProgramRandom random;
  random.Seed(1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const TypedReply typed = TypeDefaultReply(reply, random);
    // Counts capacity and not size, since the reserved but unused part of a heap block takes
    // memory too. The last iteration's figure is the one reported.
    bytes =
        sizeof typed + typed.text.capacity() + typed.frames.capacity() * sizeof(TypewriterFrame);
    benchmark::DoNotOptimize(typed);
  }
  state.counters["frame_bytes"] = static_cast<double>(bytes);
}

// Keeps the input box's text and drops everything shown.
class NullChatWindow final : public ChatWindow {
 public:
  std::string InputText() const override { return input_; }
  void SetInputText(const std::string& text) override { input_ = text; }
  void ClearInput() override { input_.clear(); }
  void ClearOutput() override {}
  void AppendOutputLine(const std::string& line) override { benchmark::DoNotOptimize(line); }
  void TypeOutput(const TypedReply& typed) override { benchmark::DoNotOptimize(typed); }
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return false; }
  void PressEnter() override {}

 private:
  std::string input_;
};

// Whole turns on input over the data of the start-up sequence; gives the last turn's answer.
AnswerKind RunWholeTurns(benchmark::State& state, const std::string& input) {
  ResponseTable table;
  DictionaryList list;
  ProgramRandom random;
  PosixFileSystem files;
  RunStartupSequence(Data().directory, table, list, files);
  NullChatWindow window;
  Conversation conversation(table, list, random, window);
  for (auto _ : state) {
    // Set again in every iteration, so that a turn which empties the box still leaves the next one
    // with the same input.
    window.SetInputText(input);
    char key = EnterKey;
    conversation.Memo2KeyPress(key);
  }
  return conversation.LastAnswer().kind;
}

// A whole turn that answers "what is <the last headword>" from the dictionary.
void BM_DictionaryTurnLastEntry(benchmark::State& state) {
  RunWholeTurns(state, "what is " + Data().lastHeadword);
}

// A whole turn that no trigger and no entry answers: the trigger search, the dictionary's queries,
// and a default reply. bench/turn_that_misses.sh times the same turn in olvin-data chat on the
// full data.
void BM_TurnThatMisses(benchmark::State& state) {
  // A dictionary named by OLVIN_DICTIONARY could answer this line, and the time would then belong
  // to another kind of turn; the run is marked as failed instead.
  if (RunWholeTurns(state, "how are you today, my friend?") != AnswerKind::DefaultReply) {
    state.SkipWithError("the turn found an answer");
  }
}

// PrintSummary looks the results up by these function names, so a renamed benchmark must be
// renamed there too, or its line drops out of the summary. The units only affect the display,
// because ReportRuns converts times to seconds.
BENCHMARK(BM_StartupSequence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecipherDictionaryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadListFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLineMiss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindLineLastEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryTurnLastEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnThatMisses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedReplyFrames)->Unit(benchmark::kMicrosecond);

// Shows the runs as usual and keeps the CPU time per iteration of each (the median when runs are
// repeated) and the memory counters, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Drops the mean, the deviation and other aggregates. With repetitions the single runs are
      // stored first and the median, which has the same run name, then replaces them.
      if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.str();
      // The adjusted time is per iteration in the benchmark's own unit: 2.5 ms times 0.001 is
      // stored as 0.0025 s, so benchmarks in different units can be compared.
      seconds_[name] = run.GetAdjustedCPUTime() * UnitSeconds(run.time_unit);
      // Keyed by counter name alone, so a later benchmark overwrites an earlier one's value; the
      // size counters agree because both benchmarks that set them describe the same list.
      for (const auto& [counter, value] : run.counters) counters_[counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // A figure is printed only if its benchmark ran, so a filtered run gives a shorter summary and
  // no error.
  void PrintSummary() const {
    Ratio("start-up / OpenSSL decipher of data2.dat (target at most 1.0)", "BM_StartupSequence",
          "BM_OpenSslDecipher");
    Ratio("decipher data2.dat / OpenSSL decipher", "BM_DecipherDictionaryFile",
          "BM_OpenSslDecipher");
    Microseconds("lookup that finds nothing (target at most 10 us)", "BM_FindLineMiss");
    Microseconds("lookup of the last entry (target at most 10 us)", "BM_FindLineLastEntry");
    Milliseconds("dictionary turn for the last entry", "BM_DictionaryTurnLastEntry");
    Microseconds("turn that misses (target at most 20 us)", "BM_TurnThatMisses");
    const auto text = counters_.find("text_bytes");
    const auto list = counters_.find("list_bytes");
    if (text != counters_.end() && list != counters_.end()) {
      std::printf("list memory / text size (target at most 1.2): %.0f / %.0f = %.3f\n",
                  list->second, text->second, list->second / text->second);
    }
    const auto frames = counters_.find("frame_bytes");
    if (frames != counters_.end()) {
      std::printf("frames of a 10,000-character reply (target at most 1 MB): %.0f bytes\n",
                  frames->second);
    }
  }

 private:
  static double UnitSeconds(benchmark::TimeUnit unit) {
    return 1.0 / static_cast<double>(benchmark::GetTimeUnitMultiplier(unit));
  }
  // Time over time, so below 1 means ours is faster: 30 ms against 40 ms prints 0.750.
  void Ratio(const char* label, const std::string& ours, const std::string& reference) const {
    const auto a = seconds_.find(ours);
    const auto b = seconds_.find(reference);
    if (a == seconds_.end() || b == seconds_.end()) return;
    std::printf("%s: %.3f\n", label, a->second / b->second);
  }
  void Microseconds(const char* label, const std::string& name) const {
    const auto a = seconds_.find(name);
    if (a != seconds_.end()) std::printf("%s: %.3f us\n", label, a->second * 1e6);
  }
  void Milliseconds(const char* label, const std::string& name) const {
    const auto a = seconds_.find(name);
    if (a != seconds_.end()) std::printf("%s: %.4f ms\n", label, a->second * 1000);
  }

  std::map<std::string, double> seconds_;
  std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Data();  // generated and written before anything is timed
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
}
