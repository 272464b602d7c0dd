// The stream encoding: 8192-byte chunks through one cipher, the chain running on between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "cipher/byte_stream.h"
#include "cipher/dcp_exceptions.h"
#include "cipher/keyed_cipher.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using test::BytesOf;
using test::ExpectFailure;
using test::ToHex;

// The fixed seed repeats the same sequence in each run, but the generator is shared by all calls,
// so the bytes a test gets depend on the calls made before it. Tests therefore compare against the
// string they were given, not against stored values.
std::string RandomStreamBytes(std::size_t length) {
  static std::mt19937 generator(8193);
  std::string bytes(length, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Uses a new cipher for each call, so the chain begins at the start vector each time and equal
// plain texts give equal results.
std::string Encipher(std::string_view plain) {
  MemorySource source(plain);
  MemorySink sink;
  KeyedCipher().EncipherStream(source, sink, static_cast<std::uint32_t>(plain.size()));
  return sink.TakeBytes();
}

// Delivers at most a fixed number of bytes a read, and counts the reads.
class TricklingSource final : public ByteSource {
 public:
  TricklingSource(std::string_view bytes, std::size_t most) : source_(bytes), most_(most) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
    ++reads_;
    return source_.Read(buffer, std::min(count, most_));
  }
  int Reads() const { return reads_; }

 private:
  MemorySource source_;
  std::size_t most_;
  int reads_ = 0;
};

// Drops the data and counts the calls, which is enough to show whether anything was written at
// all.
class CountingSink final : public ByteSink {
 public:
  void Write(const std::uint8_t* /*data*/, std::size_t /*count*/) override { ++writes_; }
  int Writes() const { return writes_; }

 private:
  int writes_ = 0;
};

TEST(StreamEncoding, EveryLengthDeciphersBackExactly) {
  // The lengths lie around the 8-byte block and the 8192-byte chunk: 13 is a block and a 5-byte
  // tail, 8193 a full chunk and one byte, and 0 must give an empty result. The stored size equals
  // the plain size, so no padding is added.
  for (std::size_t length : {0, 1, 5, 8, 13, 8191, 8192, 8193, 8200, 3 * 8192 + 7}) {
    const std::string plain = RandomStreamBytes(length);
    const std::string stored = Encipher(plain);
    EXPECT_EQ(stored.size(), length);
    MemorySource source(stored);
    MemorySink sink;
    EXPECT_EQ(KeyedCipher().DecipherStream(source, sink, static_cast<std::uint32_t>(length)),
              length);
    EXPECT_EQ(sink.Bytes(), plain) << length << " bytes";
  }
}

TEST(StreamEncoding, ChunksEqualOnePieceOfCbc) {
  // 8193 splits into 8192 + 1 and 16387 into 8192 + 8192 + 3. The results match a single CBC call
  // only if the chain is carried from chunk to chunk.
  for (std::size_t length : {8193, 2 * 8192 + 3}) {
    const std::string plain = RandomStreamBytes(length);
    std::string whole = plain;
    KeyedCipher().EncipherCbc(BytesOf(whole), BytesOf(whole), static_cast<std::uint32_t>(length));
    EXPECT_EQ(ToHex(Encipher(plain)), ToHex(whole)) << length << " bytes";
  }
}

TEST(StreamEncoding, FiveBytesAreXoredWithTheEncipheredStartVector) {
  KeyedCipher cipher;
  // With less than one block there is no full block to encipher, so the tail is XORed with the
  // enciphered start vector, here worked out by hand.
  auto pad = cipher.StartVector();
  cipher.EncipherBlock(pad.data(), pad.data());
  const std::string plain = "12345";
  const std::string stored = Encipher(plain);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(static_cast<std::uint8_t>(stored[i]), static_cast<std::uint8_t>(plain[i] ^ pad[i]))
        << "byte " << i;
  }
}

TEST(StreamEncoding, AShortReadIsTransformedAsItsOwnChunk) {
  const std::string plain = RandomStreamBytes(8192 + 100);
  // The count of 8292 makes chunks of 8192 and 100. The first read brings 5000 bytes and is not
  // topped up, the second brings its 100, and the remaining 3192 bytes stay unread.
  TricklingSource source(plain, 5000);
  MemorySink sink;
  // Two chunks asked for, 5000 and 100 bytes delivered.
  EXPECT_EQ(KeyedCipher().EncipherStream(source, sink, static_cast<std::uint32_t>(plain.size())),
            5100u);
  // One cipher does both calls, so the second piece continues the chain the first has left.
  KeyedCipher expected;
  std::string first = plain.substr(0, 5000);
  std::string second = plain.substr(5000, 100);
  expected.EncipherCbc(BytesOf(first), BytesOf(first), 5000);
  expected.EncipherCbc(BytesOf(second), BytesOf(second), 100);
  EXPECT_EQ(ToHex(sink.Bytes()), ToHex(first + second));
}

TEST(StreamEncoding, CountZeroDoesNothingEvenUnkeyed) {
  TricklingSource source("abc", 3);
  CountingSink sink;
  TDCP_blowfish unkeyed;
  // With a count of zero the missing key does not raise, and neither source nor sink is touched.
  EXPECT_EQ(unkeyed.EncipherStream(source, sink, 0), 0u);
  EXPECT_EQ(unkeyed.DecipherStream(source, sink, 0), 0u);
  EXPECT_EQ(source.Reads(), 0);
  EXPECT_EQ(sink.Writes(), 0);
}

TEST(StreamEncoding, UnkeyedRaisesAfterReadingTheFirstChunkAndBeforeWriting) {
  for (bool decipher : {false, true}) {
    TricklingSource source("some bytes", 100);
    CountingSink sink;
    TDCP_blowfish unkeyed;
    ExpectFailure<EDCP_blockcipher>(
        [&] {
          decipher ? unkeyed.DecipherStream(source, sink, 10)
                   : unkeyed.EncipherStream(source, sink, 10);
        },
        "Cipher not initialized", decipher ? "DecipherStream" : "EncipherStream");
    EXPECT_EQ(source.Reads(), 1);
    EXPECT_EQ(sink.Writes(), 0);
  }
}

TEST(StreamEncoding, AnEndedSourceGivesFewerBytesThanAskedFor) {
  const std::string plain = RandomStreamBytes(100);
  MemorySource source(plain);
  MemorySink sink;
  // The result counts the bytes delivered, not the 20000 asked for, and the larger count does not
  // change the enciphered bytes.
  EXPECT_EQ(KeyedCipher().EncipherStream(source, sink, 20000), 100u);
  EXPECT_EQ(sink.Bytes(), Encipher(plain));
}

}  // namespace
}  // namespace olvin
