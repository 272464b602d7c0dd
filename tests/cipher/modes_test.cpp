// Properties of the chaining modes: they invert, run in place, carry their chain across calls and
// agree with the modes built by hand from the block transform.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "build_settings.h"
#include "cipher/blowfish_wide.h"
#include "cipher/keyed_cipher.h"
#include "cipher/sha1.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using test::BytesOf;
using test::ToHex;

using Routine = void (TDCP_blockcipher::*)(const std::uint8_t*, std::uint8_t*, std::uint32_t);

struct Mode {
  const char* name;
  TDCP_ciphermode mode;
  Routine encipher;
  Routine decipher;
  std::size_t piece;  // pieces of this many bytes give the same result as one call
};

constexpr std::array<Mode, 5> kModes = {{
    {"CBC", cmCBC, &TDCP_blockcipher::EncipherCbc, &TDCP_blockcipher::DecipherCbc, 8},
    {"CFB-8", cmCFB8bit, &TDCP_blockcipher::EncipherCfb8, &TDCP_blockcipher::DecipherCfb8, 1},
    {"CFB-64", cmCFBblock, &TDCP_blockcipher::EncipherCfbBlock, &TDCP_blockcipher::DecipherCfbBlock,
     8},
    {"OFB", cmOFB, &TDCP_blockcipher::EncipherOfb, &TDCP_blockcipher::DecipherOfb, 8},
    {"CTR", cmCTR, &TDCP_blockcipher::EncipherCtr, &TDCP_blockcipher::DecipherCtr, 8},
}};

// Lengths around the block, four blocks and the 64-block group of the CBC decipher.
constexpr std::array<std::size_t, 16> kLengths = {0,  1,  7,   8,   9,   31,  32,   33,
                                                  40, 41, 103, 511, 512, 513, 1541, 4099};

std::string RandomBytes(std::size_t length) {
  static std::mt19937 generator(20261215);
  std::string bytes(length, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

std::string Transform(TDCP_blockcipher& cipher, Routine routine, std::string data) {
  (cipher.*routine)(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
  return data;
}

TEST(Modes, DecipherUndoesEncipher) {
  for (const Mode& mode : kModes) {
    for (std::size_t length : kLengths) {
      const std::string plain = RandomBytes(length);
      KeyedCipher writer;
      KeyedCipher reader;
      const std::string cipher = Transform(writer, mode.encipher, plain);
      EXPECT_EQ(Transform(reader, mode.decipher, cipher), plain) << mode.name << ", " << length;
      if (length >= 8) {
        EXPECT_NE(cipher, plain) << mode.name << ", " << length;
      }
    }
  }
}

TEST(Modes, InPlaceEqualsSeparateBuffers) {
  for (const Mode& mode : kModes) {
    for (Routine routine : {mode.encipher, mode.decipher}) {
      const std::string input = RandomBytes(103);
      std::string output(input.size(), '\0');
      KeyedCipher separate;
      (separate.*routine)(reinterpret_cast<const std::uint8_t*>(input.data()), BytesOf(output),
                          static_cast<std::uint32_t>(input.size()));
      KeyedCipher inPlace;
      EXPECT_EQ(ToHex(Transform(inPlace, routine, input)), ToHex(output)) << mode.name;
      EXPECT_EQ(inPlace.ChainVector(), separate.ChainVector()) << mode.name;
    }
  }
}

TEST(Modes, PiecesEqualOneCall) {
  for (const Mode& mode : kModes) {
    for (Routine routine : {mode.encipher, mode.decipher}) {
      const std::string input = RandomBytes(13 * 8);
      KeyedCipher whole;
      const std::string expected = Transform(whole, routine, input);
      KeyedCipher pieces;
      std::string output;
      for (std::size_t at = 0; at < input.size(); at += 3 * mode.piece) {
        output += Transform(pieces, routine, input.substr(at, 3 * mode.piece));
      }
      EXPECT_EQ(ToHex(output), ToHex(expected)) << mode.name;
    }
  }
}

// CBC from the block transform alone: C = E(P xor chain); a tail is XORed with E(chain).
std::string ReferenceCbc(const TDCP_blockcipher64& cipher, const std::string& plain) {
  std::array<std::uint8_t, 8> chain = cipher.ChainVector();
  std::string out;
  std::size_t at = 0;
  for (; at + 8 <= plain.size(); at += 8) {
    for (std::size_t i = 0; i < 8; ++i) chain[i] ^= static_cast<std::uint8_t>(plain[at + i]);
    cipher.EncipherBlock(chain.data(), chain.data());
    out.append(chain.begin(), chain.end());
  }
  if (at < plain.size()) cipher.EncipherBlock(chain.data(), chain.data());
  for (std::size_t i = 0; at + i < plain.size(); ++i)
    out += static_cast<char>(plain[at + i] ^ chain[i]);
  return out;
}

// CBC over many lengths against the block transform, with the group decipher as it stands.
void ExpectCbcAgreesWithTheBlockTransform(const char* path) {
  for (std::size_t length : kLengths) {
    const std::string plain = RandomBytes(length);
    KeyedCipher writer;
    const std::string expected = ReferenceCbc(writer, plain);
    EXPECT_EQ(ToHex(Transform(writer, &TDCP_blockcipher::EncipherCbc, plain)), ToHex(expected))
        << length;
    KeyedCipher reader;
    EXPECT_EQ(Transform(reader, &TDCP_blockcipher::DecipherCbc, expected), plain)
        << length << " " << path;
    EXPECT_EQ(reader.ChainVector(), writer.ChainVector()) << length;
  }
}

// Holds Blowfish to one code for groups of blocks while it lives, then gives the choice back to
// timing, however the test ends.
class BlowfishCodeForTest {
 public:
  explicit BlowfishCodeForTest(BlowfishWide code) { ChooseBlowfishWide(code); }
  ~BlowfishCodeForTest() { ChooseBlowfishWide(BlowfishWide::WhereFaster); }
  BlowfishCodeForTest(const BlowfishCodeForTest&) = delete;
  BlowfishCodeForTest& operator=(const BlowfishCodeForTest&) = delete;
};

// Both ways of deciphering a group of blocks: the scalar code everywhere, the vector code where
// the processor has it.
TEST(Modes, CbcAgreesWithTheBlockTransformInScalarCode) {
  const BlowfishCodeForTest scalar(BlowfishWide::Never);
  ExpectCbcAgreesWithTheBlockTransform("scalar");
}

TEST(Modes, CbcAgreesWithTheBlockTransformInVectorCode) {
  if (!CanDecipherBlowfishWide()) GTEST_SKIP() << "this processor has no 512-bit vector units";
  const BlowfishCodeForTest vector(BlowfishWide::Always);
  ExpectCbcAgreesWithTheBlockTransform("vector");
}

// CFB-8 enciphers a byte at a time; its decipher enciphers the shift registers in batches, in
// vectors of sixteen where the processor has them (with the P-array reversed), so the two meet
// only if the batched code is right on every length around a batch and a vector group.
void ExpectCfb8DecipherUndoesTheByteAtATimeEncipher(const char* path) {
  for (std::size_t length : kLengths) {
    const std::string plain = RandomBytes(length);
    KeyedCipher writer;
    const std::string cipher = Transform(writer, &TDCP_blockcipher::EncipherCfb8, plain);
    KeyedCipher reader;
    EXPECT_EQ(Transform(reader, &TDCP_blockcipher::DecipherCfb8, cipher), plain)
        << length << " " << path;
    EXPECT_EQ(reader.ChainVector(), writer.ChainVector()) << length << " " << path;
  }
}

TEST(Modes, Cfb8DecipherInScalarCode) {
  const BlowfishCodeForTest scalar(BlowfishWide::Never);
  ExpectCfb8DecipherUndoesTheByteAtATimeEncipher("scalar");
}

TEST(Modes, Cfb8DecipherInVectorCode) {
  if (!CanDecipherBlowfishWide()) GTEST_SKIP() << "this processor has no 512-bit vector units";
  const BlowfishCodeForTest vector(BlowfishWide::Always);
  ExpectCfb8DecipherUndoesTheByteAtATimeEncipher("vector");
}

// Blowfish blocks one at a time through the general 64-bit block cipher, without the overlapped
// decipher and the register-held chain that TDCP_blowfish adds.
class BlockByBlockBlowfish : public TDCP_blockcipher64 {
 public:
  int MaxKeyBits() const override { return TDCP_blowfish::kMaxKeyBits; }
  void EncipherBlock(const std::uint8_t* in, std::uint8_t* out) const override {
    RequireKeyed();
    blowfish_.EncipherBlock(in, out);
  }
  void DecipherBlock(const std::uint8_t* in, std::uint8_t* out) const override {
    RequireKeyed();
    blowfish_.DecipherBlock(in, out);
  }

 protected:
  void ScheduleKey(const std::uint8_t* key, std::uint32_t sizeBits) override {
    blowfish_.SetKey(key, sizeBits, nullptr);
  }

 private:
  TDCP_blowfish blowfish_;
};

TEST(Modes, BlowfishCbcEqualsTheGeneralBlockByBlockCbc) {
  for (std::size_t length : kLengths) {
    const std::string plain = RandomBytes(length);
    KeyedCipher fast;
    BlockByBlockBlowfish general;
    general.KeyFromPassphrase(DataPassphrase, &TDCP_sha1::Create);
    const std::string cipher = Transform(general, &TDCP_blockcipher::EncipherCbc, plain);
    EXPECT_EQ(ToHex(Transform(fast, &TDCP_blockcipher::EncipherCbc, plain)), ToHex(cipher))
        << length;
    EXPECT_EQ(fast.ChainVector(), general.ChainVector()) << length;
    fast.RestartChain();
    general.RestartChain();
    EXPECT_EQ(Transform(general, &TDCP_blockcipher::DecipherCbc, cipher), plain) << length;
    EXPECT_EQ(Transform(fast, &TDCP_blockcipher::DecipherCbc, cipher), plain) << length;
    EXPECT_EQ(fast.ChainVector(), general.ChainVector()) << length;
  }
}

TEST(Modes, CbcTailLeavesTheEncipheredChainForTheNextCall) {
  KeyedCipher cipher;
  std::array<std::uint8_t, 8> expected = cipher.StartVector();
  cipher.EncipherBlock(expected.data(), expected.data());
  Transform(cipher, &TDCP_blockcipher::EncipherCbc, "tail!");
  EXPECT_EQ(cipher.ChainVector(), expected);
  KeyedCipher reader;
  Transform(reader, &TDCP_blockcipher::DecipherCbc, "other");
  EXPECT_EQ(reader.ChainVector(), expected);
}

TEST(Modes, CtrCountsBigEndianAndWraps) {
  using Block = std::array<std::uint8_t, 8>;
  struct Case {
    Block counter;
    Block next;
    Block afterTwo;
  };
  for (const Case& c :
       {Case{{0, 0, 0, 0, 0, 0, 0, 0xFF}, {0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 1}},
        Case{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {}, {0, 0, 0, 0, 0, 0, 0, 1}}}) {
    KeyedCipher cipher;
    cipher.SetStartVector(c.counter.data());
    const std::string keystream =
        Transform(cipher, &TDCP_blockcipher::EncipherCtr, std::string(16, '\0'));
    Block second = c.next;
    cipher.EncipherBlock(second.data(), second.data());
    EXPECT_EQ(ToHex(keystream.substr(8)), ToHex(second)) << ToHex(c.counter);
    EXPECT_EQ(cipher.ChainVector(), c.afterTwo) << ToHex(c.counter);
  }
}

TEST(Modes, EncipherBytesAndDecipherBytesFollowTheMode) {
  for (const Mode& mode : kModes) {
    const std::string input = RandomBytes(29);
    KeyedCipher direct;
    KeyedCipher dispatched;
    dispatched.SetCipherMode(mode.mode);
    std::string data = input;
    dispatched.EncipherBytes(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
    const std::string expected = Transform(direct, mode.encipher, input);
    EXPECT_EQ(ToHex(data), ToHex(expected)) << mode.name;
    dispatched.DecipherBytes(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(ToHex(data), ToHex(Transform(direct, mode.decipher, expected))) << mode.name;
  }
}

TEST(Modes, AModeOutsideTheFiveDoesNothing) {
  const auto unknown = static_cast<TDCP_ciphermode>(5);
  KeyedCipher keyed;
  keyed.SetCipherMode(unknown);
  std::string data = "unchanged";
  keyed.EncipherBytes(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
  keyed.DecipherBytes(BytesOf(data), BytesOf(data), static_cast<std::uint32_t>(data.size()));
  EXPECT_EQ(data, "unchanged");
  EXPECT_EQ(keyed.ChainVector(), keyed.StartVector());
}

}  // namespace
}  // namespace olvin
