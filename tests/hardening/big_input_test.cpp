// Inputs far larger than the program ever meets in normal use: a 10 MB typed line, a response
// source past the table's limits, a dictionary of hundreds of megabytes. Each is handled whole,
// within the table's fixed bounds, and without copying a long text once per character.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "counting_window.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_file.h"
#include "platform/posix_file_system.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

class Lines final : public LineSequence {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string_view Next() override { return AtEnd() ? std::string_view() : lines_[next_++]; }
  bool AtEnd() const override { return next_ == lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Runs turn in a child process whose address space may grow by at most extraBytes. "" when the
// child finished normally; otherwise what went wrong, a fork or wait that failed included.
// Skipped under AddressSanitizer, whose shadow memory needs the room.
std::string FailureWithin(std::size_t extraBytes, const std::function<void()>& turn) {
  const pid_t child = ::fork();
  if (child < 0) return std::string("fork failed: ") + std::strerror(errno);
  if (child == 0) {
    rlimit limit{};
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (status == nullptr || std::fscanf(status, "%lu", &pages) != 1) ::_exit(2);
    std::fclose(status);
    limit.rlim_cur = limit.rlim_max = pages * ::sysconf(_SC_PAGESIZE) + extraBytes;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    try {
      turn();
    } catch (...) {
      ::_exit(4);
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    return std::string("waiting for the child failed: ") + std::strerror(errno);
  }
  if (WIFSIGNALED(status)) {
    return "the child was killed by signal " + std::to_string(WTERMSIG(status));
  }
  switch (WEXITSTATUS(status)) {
    case 0:
      return "";
    case 2:
      return "the child could not read its size";
    case 3:
      return "the child could not set its limit";
    case 4:
      return "the turn threw (out of memory)";
    default:
      return "the child exited with " + std::to_string(WEXITSTATUS(status));
  }
}

// A 10 MB line typed into the input box, against a small table and dictionary.
class TenMegabyteLine : public ::testing::Test {
 protected:
  static constexpr std::size_t LineBytes = 10 * 1024 * 1024;

  void SetUp() override {
    Lines source({"hello", "Hi there!", "Hello to you.", "Good day.", "Welcome.", "", "hi", "Hi!"});
    FillResponseTable(table_, source);
    dictionary_.LoadFromText("Cat\r\nA small animal.\r\n~~~\r\n");
    // Letters and blanks that begin with no trigger, hold no query phrase and are no headword.
    line_.reserve(LineBytes);
    while (line_.size() < LineBytes) line_ += "qwerty uiop ";
  }

  TurnAnswer Turn(CountingWindow& window) {
    window.input = line_;
    ProgramRandom random(7);
    Conversation conversation(table_, dictionary_, random, window);
    char key = EnterKey;
    conversation.Memo2KeyPress(key);
    return conversation.LastAnswer();
  }

  ResponseTable table_;
  DictionaryList dictionary_;
  std::string line_;
};

TEST_F(TenMegabyteLine, GetsADefaultReplyInAFewPassesOverIt) {
  CountingWindow window;
  const TurnAnswer answer = Turn(window);
  EXPECT_EQ(answer.kind, AnswerKind::DefaultReply);
  // Seed 7 draws default reply 1.
  EXPECT_EQ(answer.reply, (ReplyCell{0, 1}));
  EXPECT_EQ(window.output, std::vector<std::string>{"Hi there!"});
  EXPECT_TRUE(window.input.empty());
  // Each stage reads and rewrites the box a fixed number of times, whatever the line's length.
  EXPECT_LE(window.inputBytesMoved, 40 * line_.size());
}

TEST_F(TenMegabyteLine, NeedsMemoryOfAFewTimesItsLength) {
  if (UnderAddressSanitizer) GTEST_SKIP() << "address space limits do not hold under ASan";
  EXPECT_EQ(FailureWithin(20 * LineBytes,
                          [this] {
                            CountingWindow window;
                            Turn(window);
                          }),
            "");
}

TEST(BigInput, AResponseSourcePastTheTableIsCutToItsBounds) {
  constexpr int Groups = 25000;
  constexpr int LongGroup = 10;
  constexpr int LongGroupLines = 1000;
  std::string text;
  for (int group = 0; group < Groups; ++group) {
    text += "trigger " + std::to_string(group) + "\r\n";
    const int replies = group == LongGroup ? LongGroupLines - 1 : 1;
    for (int reply = 1; reply <= replies; ++reply)
      text += "reply " + std::to_string(reply) + "\r\n";
    text += "\r\n";
  }
  TemporaryDirectory dir;
  dir.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, dir / "data.txt", dir / "data.dat");
  ResponseTable table;
  LoadResponseFile(files, dir / "data.dat", table);

  EXPECT_EQ(table.RowsInUse(), ResponseTable::Rows);
  EXPECT_EQ(table.ReplyCount(LongGroup), ResponseTable::Cells - 1);
  EXPECT_EQ(table.Cell(LongGroup, ResponseTable::Cells - 1), "reply 25");
  // The long group's excess is dropped, not carried into the rows after it.
  EXPECT_EQ(table.Cell(LongGroup + 1, 0), "trigger " + std::to_string(LongGroup + 1));
  EXPECT_EQ(table.Cell(LongGroup + 1, 1), "reply 1");
  EXPECT_EQ(table.Cell(ResponseTable::Rows - 1, 0), "trigger 20000");
  EXPECT_EQ(table.Cell(ResponseTable::Rows - 1, 1), "reply 1");
  EXPECT_EQ(table.Cell(ResponseTable::Rows - 1, 2), "");
  // The groups past the last row are dropped, not wrapped round into the first rows.
  EXPECT_EQ(table.Cell(0, 0), "trigger 0");
  EXPECT_EQ(table.Cell(0, 1), "reply 1");
}

TEST(BigInput, AHugeDictionaryLoadsAndEveryPartOfItIsFound) {
  // Under ASan the same text at a tenth of the size: the load is the same code, ten times slower.
  const std::size_t textBytes = UnderAddressSanitizer ? 20'000'000 : 200'000'000;
  const std::string definition(90, 'd');
  std::string text;
  text.reserve(textBytes + 256);
  std::size_t entries = 0;
  while (text.size() < textBytes) {
    text += "Word" + std::to_string(entries++) + "\r\n" + definition + "\r\n~~~\r\n";
  }
  DictionaryList list;
  list.LoadFromText(text);

  ASSERT_EQ(list.LineCount(), 3 * entries);
  for (const std::size_t entry : {std::size_t{0}, entries / 2, entries - 1}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(list.FindLine("word" + std::to_string(entry)),
              static_cast<std::ptrdiff_t>(3 * entry));
  }
  EXPECT_EQ(list.FindLine(definition), 1);
  EXPECT_EQ(list.FindLine("~~~"), 2);
  EXPECT_EQ(list.FindLine("word" + std::to_string(entries)), -1);
  // The list holds the text once, with a few bytes per line to find it by.
  EXPECT_LE(list.MemoryBytes(), text.size() + 16 * list.LineCount() + 4096 * 8);
}

}  // namespace
}  // namespace olvin
