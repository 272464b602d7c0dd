// Data files that are not what they should be, and text holding every byte value. A damaged or cut
// "data.dat" or "data2.dat" loads without a fault, as decoded garbage or a clear error; every byte
// that the line rules let stand inside a line survives the trip through the enciphered files.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "counting_window.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/posix_file_system.h"
#include "knowledge/response_file.h"
#include "knowledge/startup.h"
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

TEST(HostileBytes, DamagedDataFilesLoadAsGarbageWithoutAFault) {
  const DataFiles good = Built();
  const struct {
    std::string name;
    std::string dataDat;
    std::string data2Dat;
  } cases[] = {
      {"random data.dat", RandomBytes(4096, 1), good.data2Dat},
      {"data.dat of one long line", LongBase64Line(70000), good.data2Dat},
      {"random data2.dat", good.dataDat, RandomBytes(5000, 3)},
      {"data.dat cut in a line", good.dataDat.substr(0, 10), good.data2Dat},
      {"data.dat cut after a CR", good.dataDat.substr(0, good.dataDat.find('\r') + 1),
       good.data2Dat},
      {"data2.dat cut inside a block", good.dataDat, good.data2Dat.substr(0, 13)},
      {"data2.dat cut to a block", good.dataDat, good.data2Dat.substr(0, 16)},
      {"both empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResponseTable table;
    DictionaryList list;
    EXPECT_EQ(StartWith(c.dataDat, c.data2Dat, table, list), "");
    // Turns over the garbage run to their end: the idle prompt's line, then a fact command.
    CountingWindow window;
    ProgramRandom random(1);
    Conversation conversation(table, list, random, window);
    conversation.Timer1Timer();
    for (const char* line : {"", "educate me"}) {
      if (*line != '\0') window.input = line;
      char key = EnterKey;
      conversation.Memo2KeyPress(key);
      EXPECT_EQ(key, 0);
      EXPECT_EQ(window.input, "");
      EXPECT_NE(conversation.LastAnswer().kind, AnswerKind::Nothing);
    }
    // The list holds the deciphered bytes up to the first NUL, split into lines.
    std::size_t listBytes = 0;
    for (std::size_t i = 0; i < list.LineCount(); ++i) listBytes += list.Line(i).size() + 1;
    EXPECT_LE(listBytes, c.data2Dat.size() + 1);
  }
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
  DictionaryList list;
  LoadDictionaryFile(files, dir / "data2.dat", list);
  EXPECT_EQ(list.Line(2), everyByte);
  EXPECT_EQ(list.FindLine(everyByte), 2);
  EXPECT_EQ(list.FindLine(folded), 2);
  EXPECT_EQ(list.FindLine(everyByte.substr(1)), -1);
}

}  // namespace
}  // namespace olvin
