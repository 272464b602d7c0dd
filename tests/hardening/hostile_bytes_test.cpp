// Data files that are not what they should be, and text holding every byte value. A damaged or cut
// "data.dat" or "data2.dat" loads without a fault, as decoded garbage or a clear error; every byte
// that the line rules let stand inside a line survives the trip through the enciphered files.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cipher/keyed_cipher.h"
#include "counting_window.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_file.h"
#include "plain_lines.h"
#include "platform/posix_file_system.h"
#include "scripted_random.h"
#include "startup/startup.h"
#include "temporary_directory.h"

namespace olvin {
namespace {

const std::string DataTxt = "hello\r\nhi there\r\nhello to you\r\n\r\nbye\r\nsee you\r\n";
const std::string Data2Txt =
    "Cat\r\nA small animal.\r\n~~~\r\nDog\r\nA loyal animal.\r\nIt barks.\r\n~~~\r\n";

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Base64 characters without a line break, more than the line reader takes at once.
std::string LongBase64Line(std::size_t size) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  std::string line = RandomBytes(size, 2);
  for (char& c : line) c = alphabet[static_cast<unsigned char>(c) % alphabet.size()];
  return line;
}

// The two data files as the program writes them.
struct DataFiles {
  std::string dataDat;
  std::string data2Dat;
};

DataFiles Built() {
  TemporaryDirectory dir;
  dir.Write("data.txt", DataTxt);
  dir.Write("data2.txt", Data2Txt);
  PosixFileSystem files;
  BuildResponseFile(files, dir / "data.txt", dir / "data.dat");
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
  return {dir.Read("data.dat"), dir.Read("data2.dat")};
}

// Starts in a directory holding the two files; "" or the message of the failure.
std::string StartWith(const std::string& dataDat, const std::string& data2Dat, ResponseTable& table,
                      DictionaryList& list) {
  TemporaryDirectory dir;
  dir.Write("data.dat", dataDat);
  dir.Write("data2.dat", data2Dat);
  PosixFileSystem files;
  try {
    RunStartupSequence(dir.Path(), table, list, files);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

using Rows = std::vector<std::vector<std::string>>;
// Stands for a cell of deciphered garbage: any bytes but none.
const std::string Garbage = "*";
const Rows DataRows = {{"hello", "hi there", "hello to you"}, {"bye", "see you"}};
const std::vector<std::string> Data2Lines = {
    "Cat", "A small animal.", "~~~", "Dog", "A loyal animal.", "It barks.", "~~~"};
// The entry after Data2Lines' first "~~~".
const std::vector<std::string> DogEntry = {"Dog", "A loyal animal.", "It barks."};

// "" or the first cell where the table differs from rows, every other cell being empty.
std::string TableDifference(const ResponseTable& table, const Rows& rows) {
  for (int row = 0; row < ResponseTable::Rows; ++row) {
    for (int cell = 0; cell < ResponseTable::Cells; ++cell) {
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(cell);
      const std::string expected = r < rows.size() && c < rows[r].size() ? rows[r][c] : "";
      const std::string_view actual = table.Cell(row, cell);
      if (expected == Garbage ? actual.empty() : actual != expected) {
        return "row " + std::to_string(row) + " cell " + std::to_string(cell) + " holds " +
               std::to_string(actual.size()) + " bytes, not \"" + expected + "\"";
      }
    }
  }
  return "";
}

std::vector<std::string> ListLines(const DictionaryList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.LineCount(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

// The lines a "data2.dat" gives, the plain way: the stream deciphered in one go, up to its first
// NUL, cut at CR LF, LF or a lone CR.
std::vector<std::string> StreamLines(const std::string& data2Dat) {
  MemorySource source(data2Dat);
  MemorySink sink;
  KeyedCipher cipher;
  cipher.DecipherStream(source, sink, static_cast<std::uint32_t>(data2Dat.size()));
  std::string text = sink.Bytes();
  return PlainLines(text.substr(0, text.find('\0')));
}

// Damage of either file loads what can be read, with no fault: the lines of data.dat before a cut,
// the plain text of data2.dat up to a cut on a block. A tail shorter than a block deciphers apart
// from the blocks before it, so a cut inside a block turns the bytes after the last whole block
// into garbage.
TEST(HostileBytes, DamagedDataFilesLoadWhatCanBeReadWithoutAFault) {
  const DataFiles good = Built();
  const std::string randomData2Dat = RandomBytes(5000, 3);
  const struct {
    std::string name;
    std::string dataDat;
    std::string data2Dat;
    Rows rows;
    std::vector<std::string> lines;
    // What "educate me" prints when the draw picks line 0: the entry after the first "~~~", or
    // the one empty line past the end when no "~~~" follows.
    std::vector<std::string> fact;
  } cases[] = {
      // One line of data.dat per cell; the random bytes hold 17 line ends and no empty line.
      {"random data.dat", RandomBytes(4096, 1), good.data2Dat,
       Rows{std::vector<std::string>(18, Garbage)}, Data2Lines, DogEntry},
      {"data.dat of one long line",
       LongBase64Line(70000),
       good.data2Dat,
       {{Garbage}},
       Data2Lines,
       DogEntry},
      {"random data2.dat",
       good.dataDat,
       randomData2Dat,
       DataRows,
       StreamLines(randomData2Dat),
       {""}},
      {"data.dat cut in a line",
       good.dataDat.substr(0, 10),
       good.data2Dat,
       {{"hello"}},
       Data2Lines,
       DogEntry},
      {"data.dat cut after a CR",
       good.dataDat.substr(0, good.dataDat.find('\r') + 1),
       good.data2Dat,
       {{"hello"}},
       Data2Lines,
       DogEntry},
      {"data2.dat cut to a block",
       good.dataDat,
       good.data2Dat.substr(0, 16),
       DataRows,
       {"Cat", "A small ani"},
       {""}},
      {"both empty", "", "", {}, {}, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResponseTable table;
    DictionaryList list;
    EXPECT_EQ(StartWith(c.dataDat, c.data2Dat, table, list), "");
    EXPECT_EQ(TableDifference(table, c.rows), "");
    EXPECT_EQ(ListLines(list), c.lines);
    // Turns over the garbage run to their end. The idle prompt's line is a reply, which no
    // trigger, query or fact command takes: a default reply answers it.
    CountingWindow window;
    ProgramRandom random(1);
    Conversation idle(table, list, random, window);
    idle.Timer1Timer();
    char key = EnterKey;
    idle.Memo2KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(window.input, "");
    EXPECT_EQ(idle.LastAnswer().kind, AnswerKind::DefaultReply);
    // A fact command prints the entry after the drawn line's, whatever the list holds.
    testing::ScriptedRandom draws({{static_cast<std::uint32_t>(c.lines.size()), 0}});
    Conversation fact(table, list, draws, window);
    window.input = "educate me";
    key = EnterKey;
    fact.Memo2KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(window.input, "");
    EXPECT_EQ(fact.LastAnswer().kind, AnswerKind::RandomEntry);
    EXPECT_EQ(fact.LastAnswer().text, "educate me");
    EXPECT_EQ(window.output, c.fact);
  }
}

// Cut inside its second block, "data2.dat" keeps its first block, "Cat\r\nA s", and five bytes
// that are not the plain text's.
TEST(HostileBytes, ADictionaryCutInsideABlockKeepsItsWholeBlocks) {
  const DataFiles good = Built();
  ResponseTable table;
  DictionaryList list;
  EXPECT_EQ(StartWith(good.dataDat, good.data2Dat.substr(0, 13), table, list), "");
  const auto lines = ListLines(list);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Cat");
  EXPECT_EQ(lines[1].substr(0, 3), "A s");
  EXPECT_NE(lines[1], "A small");
  EXPECT_EQ(lines, StreamLines(good.data2Dat.substr(0, 13)));
}

TEST(HostileBytes, EveryByteSurvivesDataTxtToTheTable) {
  // Inside a line every byte stands except LF, which ends it, and CR, which is dropped.
  std::string everyByte = "<";
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\n' && byte != '\r') everyByte += static_cast<char>(byte);
  }
  everyByte += ">";
  std::string withCrs;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\n') withCrs += static_cast<char>(byte);
  }
  TemporaryDirectory dir;
  dir.Write("data.txt", everyByte + "\r\n<" + withCrs + ">\r\n\r\n" + everyByte + "\n");
  PosixFileSystem files;
  BuildResponseFile(files, dir / "data.txt", dir / "data.dat");
  ResponseTable table;
  LoadResponseFile(files, dir / "data.dat", table);
  EXPECT_EQ(table.Cell(0, 0), everyByte);
  EXPECT_EQ(table.Cell(0, 1), everyByte);
  EXPECT_EQ(table.Cell(1, 0), everyByte);
  EXPECT_EQ(table.RowsInUse(), 2);
}

TEST(HostileBytes, ADictionaryLineOfEveryByteIsFound) {
  // Every byte but NUL, which ends the text, and CR and LF, which end lines.
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '\n' && byte != '\r') everyByte += static_cast<char>(byte);
  }
  std::string folded = everyByte;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  TemporaryDirectory dir;
  dir.Write("data2.txt", "First\r\n~~~\r\n" + everyByte + "\r\nits line\r\n~~~\r\n");
  PosixFileSystem files;
  BuildDictionaryFile(files, dir / "data2.txt", dir / "data2.dat");
  const DictionaryList list = LoadDictionaryFile(files, dir / "data2.dat");
  EXPECT_EQ(list.Line(2), everyByte);
  EXPECT_EQ(list.FindLine(everyByte), 2);
  EXPECT_EQ(list.FindLine(folded), 2);
  EXPECT_EQ(list.FindLine(everyByte.substr(1)), -1);
}

}  // namespace
}  // namespace olvin
