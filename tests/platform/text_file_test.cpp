/*
 * Runs TextReader over texts held in memory and TextWriter into a sink held in memory, so line
 * splitting and line endings are checked without touching a disk. ReadLines turns a whole text
 * into a vector, which is compared with the lines of each named case; the remaining tests cover
 * reads past the end and the bytes that are written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cipher/byte_stream.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"

namespace olvin {
namespace {

using namespace std::string_literals;

std::vector<std::string> ReadLines(const std::string& text) {
  MemorySource source(text);
  TextReader reader(source);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(TextReaderTest, LineRules) {
  // 65,535 characters put the CR at byte 65,536 and the LF one byte further.
  const std::string longLine(64 * 1024 - 1, 'x');  // its CR LF straddles the read buffer's end
  const struct {
    std::string name, text;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"no final break", "a\nb", {"a", "b"}},
      {"lone CR dropped", "a\rb\r\nc\r", {"ab", "c"}},
      {"CR CR LF", "a\r\r\nb", {"a", "b"}},
      {"empty lines", "a\n\n\nb\n\n", {"a", "", "", "b", ""}},
      {"empty text", "", {}},
      {"one break", "\n", {""}},
      {"char 26 at a line start ends the text",
       "a\n\x1a"
       "b\nc\n",
       {"a"}},
      {"char 26 as the whole text", "\x1a", {}},
      {"char 26 inside a line stays", "a\x1a\nb", {"a\x1a", "b"}},
      {"NUL and blanks stay", "\0 x \n"s, {"\0 x "s}},
      {"line across the buffer", longLine + "\r\ny", {longLine, "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.text), c.lines) << c.name;
}

// An empty string stands both for an empty line and for no line, so callers must ask AtEnd to tell
// them apart.
TEST(TextReaderTest, ReadingAtTheEndGivesEmptyLines) {
  MemorySource source("only\n");
  TextReader reader(source);
  EXPECT_EQ(reader.ReadLine(), "only");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextWriterTest, EveryLineEndsWithCrLf) {
  MemorySink sink;
  TextWriter writer(sink);
  for (const char* line : {"a", "", "b c"}) writer.WriteLine(line);
  writer.Flush();
  EXPECT_EQ(sink.Bytes(), "a\r\n\r\nb c\r\n");
}

}  // namespace
}  // namespace olvin
