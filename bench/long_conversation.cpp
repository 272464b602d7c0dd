// A long conversation through the engine on real data, to show that a turn leaves nothing behind:
// resident memory after the first 1,000 turns is set beside that after the last.
//
//   long_conversation DATA_FOLDER [TURNS [SEED]]
//
// DATA_FOLDER holds "data.dat" and "data2.dat" (scripts/make-data.sh makes them). The turns are a
// seeded random mix of triggers, dictionary queries, fact commands, lines no trigger knows (default
// replies) and idle prompts; the same seed gives the same conversation. Prints the answers by kind
// and the memory figures; the exit status is 1 when resident memory grew by 2% or more.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/chat_window.h"
#include "engine/conversation.h"
#include "platform/posix_file_system.h"
#include "startup/startup.h"

namespace {

using namespace olvin;

constexpr int WarmUpTurns = 1000;
constexpr double AllowedGrowth = 0.02;

// Like the real window, the pane holds only the latest answer; an idle prompt's Enter runs a turn
// once the prompt has returned, as the key press it stands for would.
class PlainWindow final : public ChatWindow {
 public:
  std::string InputText() const override { return input_; }
  void SetInputText(const std::string& text) override { input_ = text; }
  void ClearInput() override { input_.clear(); }
  void ClearOutput() override { output_.clear(); }
  void AppendOutputLine(const std::string& line) override { output_ += line + "\r\n"; }
  void TypeOutput(const TypedReply& typed) override { output_ = typed.text; }
  void SetIdleTimer(bool) override {}
  bool InputHasFocusInActiveWindow() const override { return true; }
  void PressEnter() override { enterPressed_ = true; }

  bool TakeEnter() { return std::exchange(enterPressed_, false); }

 private:
  std::string input_;
  std::string output_;
  bool enterPressed_ = false;
};

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

enum class Move { Trigger, Query, Fact, Unknown, Idle };
constexpr std::array<const char*, 5> MoveNames{"trigger", "dictionary query", "fact command",
                                               "unknown line", "idle prompt"};
// Out of 100: how often each move is made.
constexpr std::array<unsigned, 5> MoveWeights{35, 30, 10, 15, 10};

class Mix {
 public:
  Mix(const ResponseTable& table, const DictionaryList& list, std::uint32_t seed)
      : draws_(seed), weights_(MoveWeights.begin(), MoveWeights.end()) {
    for (int row = 1; row < table.RowsInUse(); ++row) triggers_.emplace_back(table.Cell(row, 0));
    for (std::size_t line = 0; line + 1 < list.LineCount(); ++line) {
      if (line == 0 || list.Line(line - 1) == "~~~") headwords_.emplace_back(list.Line(line));
    }
    if (triggers_.empty() || headwords_.empty()) throw std::runtime_error("no data loaded");
  }

  Move NextMove() { return static_cast<Move>(weights_(draws_)); }

  std::string Line(Move move) {
    switch (move) {
      case Move::Trigger:
        return Pick(triggers_);
      case Move::Query:
        return std::array{"what is ", "define ", "who is ", "where is "}[Below(4)] +
               Pick(headwords_);
      case Move::Fact:
        return std::array{"educate me", "show me a fact", "cmd1"}[Below(3)];
      case Move::Unknown:
        return Gibberish();
      case Move::Idle:
        break;
    }
    return {};
  }

 private:
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(draws_);
  }
  const std::string& Pick(const std::vector<std::string>& from) { return from[Below(from.size())]; }
  std::string Gibberish() {
    std::string line;
    for (std::size_t i = 3 + Below(40); i > 0; --i) line += static_cast<char>('a' + Below(26));
    return line;
  }

  std::mt19937 draws_;
  std::discrete_distribution<int> weights_;
  std::vector<std::string> triggers_;
  std::vector<std::string> headwords_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER [TURNS [SEED]]\n", argv[0]);
    return 2;
  }
  const long turns = argc > 2 ? std::atol(argv[2]) : 100000;
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::atol(argv[3]) : 1);
  try {
    ResponseTable table;
    DictionaryList list;
    ProgramRandom random;
    PosixFileSystem files;
    RunStartupSequence(argv[1], table, list, files);
    random.Seed(seed);  // the start seeded it from the clock

    PlainWindow window;
    Conversation conversation(table, list, random, window);
    Mix mix(table, list, seed);
    std::array<long, 5> moves{};
    std::array<long, 5> answers{};  // by AnswerKind
    long afterWarmUp = 0;
    for (long turn = 1; turn <= turns; ++turn) {
      const Move move = mix.NextMove();
      ++moves[static_cast<int>(move)];
      if (move == Move::Idle) {
        conversation.Timer1Timer();
      } else {
        window.SetInputText(mix.Line(move));
        window.PressEnter();
      }
      if (window.TakeEnter()) {
        char key = EnterKey;
        conversation.Memo2KeyPress(key);
        ++answers[static_cast<int>(conversation.LastAnswer().kind)];
      }
      if (turn == WarmUpTurns) afterWarmUp = ResidentKilobytes();
    }
    const long atEnd = ResidentKilobytes();

    std::printf("turns: %ld, seed %u\n", turns, seed);
    for (std::size_t i = 0; i < moves.size(); ++i)
      std::printf("  %-17s %ld\n", MoveNames[i], moves[i]);
    std::printf("answers: trigger %ld, entry %ld, random entry %ld, default reply %ld\n",
                answers[1], answers[2], answers[3], answers[4]);
    if (turns < WarmUpTurns) return 0;
    const double growth =
        static_cast<double>(atEnd - afterWarmUp) / static_cast<double>(afterWarmUp);
    std::printf("resident memory: %ld kB after %d turns, %ld kB after %ld (%+.3f%%); peak %ld kB\n",
                afterWarmUp, WarmUpTurns, atEnd, turns, growth * 100, PeakResidentKilobytes());
    return growth < AllowedGrowth ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
}
