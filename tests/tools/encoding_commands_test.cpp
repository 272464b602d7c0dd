/*
 * Runs the four commands that encode and decode response and dictionary files on real files in a
 * temporary directory and compares the bytes they write. The expected bytes come from two sides:
 * the program's own start-up, run in a second directory on the same source, and constants made by
 * an independent Blowfish. Other tests feed one command's output to its opposite, or give empty
 * and binary input. The last two loop over a table of the commands to check that a failure names
 * the path concerned and leaves the directory as it was.
 */
#include "tools/encoding_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "cipher/sha1.h"
#include "lexicon/tool_error.h"
#include "platform/posix_file_system.h"
#include "startup/startup.h"
#include "temp_dir.h"

namespace olvin {
namespace {

using testing::FixturePath;
using testing::Listing;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The trimmed lines of mixed-line-ends.txt: CR LF and LF end lines, the lone CR is dropped, the
// character 26 ends the text.
constexpr std::string_view MixedLinesDecoded =
    "hello\r\nhi there!\r\nhello to you\r\n\r\nbyenow\r\nsee you \xe9t\xe9\r\n\r\ncaf\xe9\r\n"
    "a coffee, \x80 2\r\n";

// Runs the program's own start-up in dir, which writes data.dat from data.txt and data2.dat from
// data2.txt; failures there do not matter to these tests.
void RunProgramStartup(const TempDir& dir) {
  PosixFileSystem files;
  ResponseTable table;
  DictionaryList list;
  // Only the files left in dir count; the table and the list are dropped. As an exception is
  // swallowed here, the callers assert on those files before they compare them.
  try {
    RunStartupSequence(dir.Path().string(), table, list, files);
  } catch (const std::exception&) {
  }
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files.
class EncodingCommands : public ::testing::Test {
 protected:
  PosixFileSystem files_;
  TempDir dir_;
};

// The "data.dat" of the lines of MixedLinesDecoded, made by tests/cipher/make_vectors.py with an
// independent Blowfish.
constexpr std::string_view MixedLinesDataDat =
    "NaY9N+0=\r\nWtGrlJPZBuOC\r\nOBaOX8fu9tNT2mN2\r\n\r\nowB+ODOE\r\n1hfPL2hoTQoBFKU=\r\n\r\ng8IN8A"
    "==\r\ndq6l9qSKneSD7+emVQ==\r\n";

// The tool and the program's start-up both write the known bytes.
TEST_F(EncodingCommands, ResponsesMatchTheProgram) {
  const std::string source = ReadBytes(FixturePath("responses/mixed-line-ends.txt"));
  TempDir program;
  WriteBytes(program / "data.txt", source);
  RunProgramStartup(program);
  ASSERT_TRUE(std::filesystem::exists(program.Path() / "data.dat"));
  EXPECT_EQ(ReadBytes(program / "data.dat"), MixedLinesDataDat);

  WriteBytes(dir_ / "data.txt", source);
  EncodeResponses(files_, dir_ / "data.txt", dir_ / "data.dat");
  EXPECT_EQ(ReadBytes(dir_ / "data.dat"), MixedLinesDataDat);
}

TEST_F(EncodingCommands, ResponsesRoundTrip) {
  const std::string source = ReadBytes(FixturePath("responses/mixed-line-ends.txt"));
  WriteBytes(dir_ / "data.txt", source);
  EncodeResponses(files_, dir_ / "data.txt", dir_ / "data.dat");

  DecodeResponses(files_, dir_ / "data.dat", dir_ / "plain.txt");
  EXPECT_EQ(ReadBytes(dir_ / "plain.txt"), MixedLinesDecoded);
  // The decoded text differs from the source, whose lines were trimmed and given CR LF ends, so
  // the round trip is proved by encoding it again and comparing the two encoded files.
  EncodeResponses(files_, dir_ / "plain.txt", dir_ / "again.dat");
  EXPECT_EQ(ReadBytes(dir_ / "again.dat"), ReadBytes(dir_ / "data.dat"));
}

TEST_F(EncodingCommands, DictionaryMatchesTheProgramRoundTripsAndKeepsItsSource) {
  // Larger than one 8192-byte chunk and not a whole number of blocks, with every byte value.
  std::string source = ReadBytes(FixturePath("dictionary/small.txt"));
  // 7 is odd, so any 256 values of i in a row give each byte value once.
  for (int i = 0; i < 9000; ++i) source += static_cast<char>(i * 7);
  TempDir program;
  WriteBytes(program / "data.txt", "");
  WriteBytes(program / "data2.txt", source);
  RunProgramStartup(program);
  // The start-up removes its dictionary source, which shows that this step ran; EncodeDictionary
  // must leave its own source in place, as checked below.
  ASSERT_FALSE(std::filesystem::exists(program.Path() / "data2.txt"));

  WriteBytes(dir_ / "data2.txt", source);
  EncodeDictionary(files_, dir_ / "data2.txt", dir_ / "data2.dat");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of binary bytes.
  EXPECT_TRUE(ReadBytes(dir_ / "data2.dat") == ReadBytes(program / "data2.dat"));
  EXPECT_TRUE(ReadBytes(dir_ / "data2.txt") == source);

  DecodeDictionary(files_, dir_ / "data2.dat", dir_ / "plain.txt");
  EXPECT_TRUE(ReadBytes(dir_ / "plain.txt") == source);
}

TEST_F(EncodingCommands, EmptyFiles) {
  WriteBytes(dir_ / "empty", "");
  // The program writes one empty line for an empty source, and reads one back.
  EncodeResponses(files_, dir_ / "empty", dir_ / "data.dat");
  EXPECT_EQ(ReadBytes(dir_ / "data.dat"), "\r\n");
  DecodeResponses(files_, dir_ / "empty", dir_ / "data.txt");
  EXPECT_EQ(ReadBytes(dir_ / "data.txt"), "\r\n");
  EncodeDictionary(files_, dir_ / "empty", dir_ / "data2.dat");
  EXPECT_EQ(ReadBytes(dir_ / "data2.dat"), "");
  DecodeDictionary(files_, dir_ / "data2.dat", dir_ / "data2.txt");
  EXPECT_EQ(ReadBytes(dir_ / "data2.txt"), "");
}

// The digest in upper-case hex, high half of each byte first: 0x3A gives "3A". The case matters,
// since the result is compared with a literal as text.
std::string Sha1Hex(const std::string& bytes) {
  TDCP_sha1 hash;
  hash.StartHash();
  hash.HashBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                 static_cast<std::uint32_t>(bytes.size()));
  std::array<std::uint8_t, TDCP_sha1::kDigestSize> digest{};
  hash.FinishHash(digest.data());
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t byte : digest) hex += {Digits[byte >> 4], Digits[byte & 0xF]};
  return hex;
}

TEST_F(EncodingCommands, BinaryBytesDecodeWithoutFailing) {
  std::string noise;
  // The cast keeps the low byte: i = 8 gives 1048 ^ 1 = 1049, stored as 0x19. The digest expected
  // below belongs to exactly these 3000 bytes, so a change to the formula or the count needs a new
  // digest.
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 131) ^ (i >> 3));
  WriteBytes(dir_ / "noise", noise);
  DecodeResponses(files_, dir_ / "noise", dir_ / "data.txt");
  EXPECT_EQ(ReadBytes(dir_ / "data.txt").substr(ReadBytes(dir_ / "data.txt").size() - 2), "\r\n");
  DecodeDictionary(files_, dir_ / "noise", dir_ / "data2.txt");
  const std::string plain = ReadBytes(dir_ / "data2.txt");
  EXPECT_EQ(plain.size(), noise.size());
  // The noise deciphered by tests/cipher/make_vectors.py with an independent Blowfish.
  EXPECT_EQ(Sha1Hex(plain), "03A13F7B47EAB1B42F033206CB0092B50D46DC3C");
}

using Command = void (*)(FileSystem&, const std::string&, const std::string&);

// The four commands share one signature, so the failure tests can run each in turn; the name only
// labels a failed expectation.
const std::pair<const char*, Command> Commands[] = {
    {"encode-responses", EncodeResponses},
    {"decode-responses", DecodeResponses},
    {"encode-dictionary", EncodeDictionary},
    {"decode-dictionary", DecodeDictionary},
};

// Returns the ToolError's text. A command that succeeds gives "no error", which does not begin
// with the expected path, so the caller's check fails; an exception of another type passes through
// and fails the test.
std::string ErrorOf(Command command, FileSystem& files, const std::string& from,
                    const std::string& to) {
  try {
    command(files, from, to);
  } catch (const ToolError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(EncodingCommands, AMissingOrDirectoryInputIsNamedAndWritesNothing) {
  std::filesystem::create_directory(dir_.Path() / "folder");
  // Existing output shows whether a command touches its target before it has read the input.
  WriteBytes(dir_ / "out", "old output");
  for (const auto& [name, command] : Commands) {
    for (const std::string& input : {dir_ / "missing", dir_ / "folder"}) {
      const std::string error = ErrorOf(command, files_, input, dir_ / "out");
      // rfind from position 0 can match only at the start, so this holds just when the error
      // begins with the path.
      EXPECT_EQ(error.rfind(input + ": ", 0), 0u) << name << ": " << error;
      EXPECT_EQ(ReadBytes(dir_ / "out"), "old output") << name;
      EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"folder", "out"})) << name;
    }
  }
}

TEST_F(EncodingCommands, AnOutputThatCannotBeReplacedIsNamedAndLeavesNoTemporaryFile) {
  // One input serves all four commands, since the decoders accept arbitrary bytes too; the error
  // must then come from the output.
  WriteBytes(dir_ / "input", "cat\r\n~~~\r\n");
  std::filesystem::create_directory(dir_.Path() / "folder");
  for (const auto& [name, command] : Commands) {
    // Two ways to fail: the target is itself a directory, or its parent directory does not exist.
    for (const std::string& output : {dir_ / "folder", dir_ / "no-such-dir/out"}) {
      const std::string error = ErrorOf(command, files_, dir_ / "input", output);
      EXPECT_EQ(error.rfind(output + ": ", 0), 0u) << name << ": " << error;
      EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"folder", "input"})) << name;
      // Also catches a temporary file written inside the directory that was given as the output.
      EXPECT_TRUE(std::filesystem::is_empty(dir_.Path() / "folder")) << name;
    }
  }
}

}  // namespace
}  // namespace olvin
