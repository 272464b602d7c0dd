/*
 * Checks the reading of dictd databases, an index of base-64 numbers beside a text that may be
 * compressed. It covers single numbers, index lines, the gzip inflater and the whole database
 * class. MakeDictzip builds the compressed input here, so a test knows the chunk count and where
 * the trailer starts, and can damage one chosen byte. LoadError turns a failed load into its
 * message, which the malformed-input tests search for the expected file, line and reason. Where
 * the choice of file matters, the inputs are first written to a temporary directory.
 */
#include "lexicon/dictd_database.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "lexicon/dictd_index.h"
#include "lexicon/dictzip.h"
#include "lexicon/tool_error.h"
#include "temp_dir.h"

namespace olvin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(OLVIN_LEXICON_FIXTURES) + "/dictd/" + name);
}

// Appends the low bytes of value, least significant first, and drops the rest: 1000 (0x03E8) in 2
// bytes becomes E8 03. Chunk lengths and compressed chunk sizes must therefore stay at or below
// 65535.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A dictzip file: a gzip header whose extra field holds the "RA" table of chunks, a raw deflate
// stream flushed in full at every chunk boundary, so that each chunk inflates on its own, then the
// CRC and the length of the text.
std::string MakeDictzip(const std::string& text, std::size_t chunkLength = 58315) {
  z_stream z{};
  // Negative window bits give a raw deflate stream. The gzip header and trailer are written by
  // hand below, so zlib must not add its own.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string body;
  std::vector<std::size_t> chunkSizes;
  // The second condition runs the loop once for an empty text, so that the stream is still
  // finished and the table has one chunk.
  for (std::size_t at = 0; at < text.size() || chunkSizes.empty(); at += chunkLength) {
    const std::size_t length = std::min(chunkLength, text.size() - at);
    const bool last = at + length >= text.size();
    // One deflate call must take the whole chunk and flush it; the spare bytes beyond deflateBound
    // leave room for the flush marker.
    std::string out(deflateBound(&z, length) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + at));
    z.avail_in = static_cast<uInt>(length);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH), last ? Z_STREAM_END : Z_OK);
    out.resize(out.size() - z.avail_out);
    chunkSizes.push_back(out.size());
    body += out;
  }
  deflateEnd(&z);

  std::string file = "\x1f\x8b\x08\x04";  // deflate, FEXTRA
  PutLittleEndian(file, 0, 4);            // no time
  file += "\x02\x03";                     // best compression, Unix
  std::string ra = "RA";
  // The subfield length counts what follows it: three 2-byte fields and 2 bytes per chunk. With
  // one chunk it is 8, which makes the whole extra field 12 bytes.
  PutLittleEndian(ra, static_cast<std::uint32_t>(6 + 2 * chunkSizes.size()), 2);
  PutLittleEndian(ra, 1, 2);  // version
  PutLittleEndian(ra, static_cast<std::uint32_t>(chunkLength), 2);
  PutLittleEndian(ra, static_cast<std::uint32_t>(chunkSizes.size()), 2);
  for (const std::size_t size : chunkSizes)
    PutLittleEndian(ra, static_cast<std::uint32_t>(size), 2);
  PutLittleEndian(file, static_cast<std::uint32_t>(ra.size()), 2);
  file += ra + body;
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  PutLittleEndian(file, static_cast<std::uint32_t>(crc), 4);
  PutLittleEndian(file, static_cast<std::uint32_t>(text.size()), 4);
  return file;
}

// Loads a database from bytes in memory and returns the ToolError's message, or "no error". The
// names serve as labels in messages: plain text passed as dict is read as plain in spite of the
// .dz name.
std::string LoadError(const std::string& index, const std::string& dict) {
  try {
    DictdDatabase database(index, "tiny.index", dict, "tiny.dict.dz");
  } catch (const ToolError& error) {
    return error.what();
  }
  return "no error";
}

// Digits run A-Z, a-z, 0-9, + and /, most significant first, at 6 bits each: KF is 10 * 64 + 5 =
// 645, and eight slashes fill 48 bits.
TEST(DictdNumbers, UseDictdsOwnDigits) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"A", 0},  {"B", 1},   {"a", 26},   {"0", 52},  {"+", 62},
      {"/", 63}, {"BA", 64}, {"KF", 645}, {"BK", 74}, {"////////", (std::uint64_t{1} << 48) - 1}};
  for (const auto& [digits, value] : cases) {
    EXPECT_EQ(DecodeDictdNumber(digits), value) << digits;
  }
  // An empty string is not zero, "=" is not accepted as padding, and nine digits are refused
  // although this value would fit in 64 bits.
  for (const char* bad : {"", "A=", "-1", "A B", "BAAAAAAAB"}) {
    EXPECT_EQ(DecodeDictdNumber(bad), std::nullopt) << bad;
  }
}

// dictd's own tools write a fourth field (the headword as first written) and some files end
// their lines with CR LF.
TEST(DictdIndex, AFourthFieldAndCrLfLineEndsAreAccepted) {
  const auto entries =
      ParseDictdIndex("caf\xE9\tA\tB\tCAF\xC9\r\ndog\tB\tC\r\nowl\tD\tE", "x.index");
  ASSERT_EQ(entries.size(), 3u);
  const std::tuple<std::string, std::uint64_t, std::uint64_t, std::size_t> expected[] = {
      {"caf\xE9", 0, 1, 1}, {"dog", 1, 2, 2}, {"owl", 3, 4, 3}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [headword, offset, length, line] = expected[i];
    EXPECT_EQ(entries[i].headword, headword) << i;
    EXPECT_EQ(entries[i].offset, offset) << i;
    EXPECT_EQ(entries[i].length, length) << i;
    EXPECT_EQ(entries[i].line, line) << i;
  }
}

// The fixture's index has five lines but gives four articles, as the notes are left out. Two
// articles share the headword Glimmer and both stay: nothing is merged at this level.
TEST(DictdDatabase, ReadsTheIndexInFileOrderWithoutTheDatabaseNotes) {
  TempDir dir;
  WriteBytes(dir.Path() / "tiny.index", Fixture("tiny.index"));
  WriteBytes(dir.Path() / "tiny.dict", Fixture("tiny.dict"));
  const DictdDatabase database(dir.Path() / "tiny");
  std::vector<std::string> headwords;
  for (const DictdArticle& article : database.Articles()) headwords.emplace_back(article.headword);
  EXPECT_EQ(headwords, (std::vector<std::string>{"Glimmer", "Glimmer", "Wyrd", "Café"}));
  EXPECT_EQ(database.Articles()[2].text, "Wyrd \\Wyrd\\, n. Fate. [Obs.]\n   [1890 Lexicon]\n");
}

TEST(DictdDatabase, ADictzipReadsAsThePlainDict) {
  TempDir dir;
  WriteBytes(dir.Path() / "tiny.index", Fixture("tiny.index"));
  // This decoy is far shorter than the 724-byte text that the index belongs to, so reading it by
  // mistake cannot pass the comparison below.
  WriteBytes(dir.Path() / "tiny.dict", "a plain file that the zipped one takes precedence over");
  WriteBytes(dir.Path() / "tiny.dict.dz", MakeDictzip(Fixture("tiny.dict")));
  const DictdDatabase zipped(dir.Path() / "tiny");
  const DictdDatabase plain(Fixture("tiny.index"), "tiny.index", Fixture("tiny.dict"), "tiny.dict");
  ASSERT_EQ(zipped.Articles().size(), plain.Articles().size());
  for (std::size_t i = 0; i < plain.Articles().size(); ++i) {
    EXPECT_EQ(zipped.Articles()[i].text, plain.Articles()[i].text) << i;
  }
}

TEST(DictdDatabase, EveryMalformedInputNamesItsFileAndLine) {
  const std::string index = Fixture("tiny.index");
  const std::string dict = Fixture("tiny.dict");
  const std::string zipped = MakeDictzip(dict);
  std::string corrupt = zipped;
  // With one chunk the header takes 10 + 2 + 12 = 24 bytes, so byte 40 lies in the deflate data.
  corrupt[40] = static_cast<char>(corrupt[40] ^ 0x55);
  const std::tuple<const char*, std::string, std::string, const char*> cases[] = {
      {"no tabs", "cat A B\n", dict, "tiny.index:1: expected headword, offset and length"},
      {"five fields", index + "cat\tA\tB\tC\tD\n", dict, "tiny.index:6: expected headword"},
      {"bad digit", index + "cat\tA\t*\n", dict, "tiny.index:6: length \"*\" is not a number"},
      {"empty headword", "\tA\tB\n", dict, "tiny.index:1: empty headword"},
      {"NUL in headword", std::string("ca\0t\tA\tB\n", 9), dict, "tiny.index:1: NUL byte"},
      {"offset past the end", index + "cat\tLV\tB\n", dict,
       "tiny.index:6: offset 725 and length 1 run past the end of tiny.dict.dz (724 bytes)"},
      {"2 GB length", "cat\tA\tCAAAAA\n", dict,
       "tiny.index:1: offset 0 and length 2147483648 run past the end"},
      {"huge offset", "cat\t////////\tB\n", dict, "tiny.index:1: offset 281474976710655"},
      {"truncated dictzip", index, zipped.substr(0, zipped.size() / 2),
       "tiny.dict.dz: gzip stream ends early"},
      {"corrupt dictzip", index, corrupt, "tiny.dict.dz: broken gzip stream"},
      {"gzip header only", index, zipped.substr(0, 12), "tiny.dict.dz: gzip stream ends early"},
  };
  for (const auto& [name, indexText, dictBytes, expected] : cases) {
    const std::string error = LoadError(indexText, dictBytes);
    EXPECT_NE(error.find(expected), std::string::npos) << name << ": " << error;
  }
}

TEST(DictdDatabase, AnIndexThatCoversTheTextWithoutEndIsRefused) {
  // Entries of 1 MiB each over a text of 1 MiB: the 33rd passes 16 times the text and 16 MiB.
  std::string index;
  // EAAA is 4 * 64^3 = 1048576, the whole text, so each entry is in range by itself and it is the
  // sum that is refused. Going on to 40 entries shows that the error names the line that crosses
  // the limit, not the last one.
  for (int i = 0; i < 40; ++i) {
    index += "w";
    index += std::to_string(i);
    index += "\tA\tEAAA\n";
  }
  const std::string error = LoadError(index, std::string(std::size_t{1} << 20, 'x'));
  EXPECT_NE(error.find("tiny.index:33: the entries so far cover more than 33554432 bytes"),
            std::string::npos)
      << error;
}

TEST(DictdDatabase, AMissingFileIsNamed) {
  TempDir dir;
  try {
    DictdDatabase database(dir.Path() / "absent");
    FAIL() << "no error";
  } catch (const ToolError& error) {
    EXPECT_NE(std::string(error.what()).find("absent.index: "), std::string::npos) << error.what();
  }
}

// A text of several chunks, and files of several gzip members (as gzip allows: "cat a.gz b.gz"),
// inflate to the whole text.
TEST(Dictzip, ChunksAndMembersInflateToTheWholeText) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of the text\n";
  ASSERT_EQ(text.size(), 8290u);
  const std::string chunked = MakeDictzip(text, 1000);
  // The fixed header takes 10 bytes and the extra length 2; id, subfield length, version and chunk
  // length take 2 each, which puts the count at byte 20.
  ASSERT_EQ(static_cast<unsigned char>(chunked[20]), 9u);  // the chunk count in the "RA" table
  EXPECT_EQ(InflateGzip(chunked, "t.dz"), text);
  EXPECT_EQ(InflateGzip(MakeDictzip("first ") + MakeDictzip("second", 4), "t.dz"), "first second");
  EXPECT_EQ(InflateGzip(chunked + MakeDictzip("tail"), "t.dz"), text + "tail");
}

// The trailer's CRC and length are checked: zlib reads the 4 bytes of the CRC, then the 4 of the
// length, and names the byte where it stopped.
TEST(Dictzip, ATrailerThatDoesNotMatchTheTextIsRefused) {
  const std::string good = MakeDictzip("a text of some length\n", 8);
  const std::size_t crcAt = good.size() - 8;
  std::string badCrc = good;
  badCrc[crcAt] = static_cast<char>(badCrc[crcAt] ^ 1);
  std::string badLength = good;
  badLength[crcAt + 4] = static_cast<char>(badLength[crcAt + 4] + 1);
  // In the last case a good member follows the broken one; the error must still be reported for
  // the first.
  const std::pair<std::string, std::string> cases[] = {
      {badCrc, "t.dz: broken gzip stream at byte " + std::to_string(good.size() - 4) +
                   " (incorrect data check)"},
      {badLength, "t.dz: broken gzip stream at byte " + std::to_string(good.size()) +
                      " (incorrect length check)"},
      {badCrc + good, "t.dz: broken gzip stream at byte " + std::to_string(good.size() - 4) +
                          " (incorrect data check)"},
  };
  for (const auto& [bytes, expected] : cases) {
    try {
      InflateGzip(bytes, "t.dz");
      ADD_FAILURE() << "no error for " << expected;
    } catch (const ToolError& error) {
      EXPECT_EQ(std::string(error.what()), expected);
    }
  }
}

// The bound applies to the inflated size and is inclusive: 5000 bytes pass a bound of 5000 and
// fail one of 4999. The compressed size says little, as a run of one letter shrinks to almost
// nothing.
TEST(Dictzip, InflatingStopsAtItsBound) {
  const std::string zipped = MakeDictzip(std::string(5000, 'x'));
  EXPECT_EQ(InflateGzip(zipped, "big.dz", 5000), std::string(5000, 'x'));
  try {
    InflateGzip(zipped, "big.dz", 4999);
    FAIL() << "no error";
  } catch (const ToolError& error) {
    EXPECT_EQ(std::string(error.what()), "big.dz: inflates to more than 4999 bytes");
  }
}

}  // namespace
}  // namespace olvin
