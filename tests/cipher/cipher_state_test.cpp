// Keying, wiping and the refusals of an unkeyed cipher.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_settings.h"
#include "cipher/dcp_exceptions.h"
#include "cipher/keyed_cipher.h"
#include "cipher/sha1.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using test::ExpectFailure;

constexpr std::string_view kNotInitialized = "Cipher not initialized";
// Expected whatever goes wrong inside KeyFromPassphrase, not just when memory runs out:
// kRefusedHashes includes unusable digest sizes and a hash that throws.
constexpr std::string_view kNoDigest = "Unable to allocate sufficient memory for hash digest";
// Room for the longest key, 448 bits.
constexpr std::array<std::uint8_t, 56> kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Looks at the raw bytes of the object, so it serves tables of words and byte vectors alike. The
// argument must hold its data itself, as std::array does; for a std::vector only the handle would
// be examined.
template <typename Words>
bool AllBytesAreFF(const Words& words) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&words);
  return std::all_of(bytes, bytes + sizeof(words), [](std::uint8_t b) { return b == 0xFF; });
}

// The state that a new, a wiped and a refused cipher have in common. The cipher mode is left out
// because Wipe keeps it; tests that care check it themselves.
void ExpectWiped(const TDCP_blowfish& cipher) {
  EXPECT_FALSE(cipher.IsKeyed());
  EXPECT_TRUE(AllBytesAreFF(cipher.SBox()));
  EXPECT_TRUE(AllBytesAreFF(cipher.P()));
  EXPECT_TRUE(AllBytesAreFF(cipher.StartVector()));
  EXPECT_TRUE(AllBytesAreFF(cipher.ChainVector()));
}

struct UnkeyedOperation {
  const char* name;
  // Takes the base type, so the same operation runs on a new TDCP_blowfish and on a wiped
  // KeyedCipher.
  std::function<void(TDCP_blowfish&)> run;
};

// Most entries pass a length of 0 or an empty line on purpose: the key must be checked before the
// length, or a call with nothing to do would return quietly instead of raising. The lambdas can
// use buffer without capturing it because it is static.
const std::vector<UnkeyedOperation>& UnkeyedOperations() {
  static std::uint8_t buffer[8] = {};
  static const std::vector<UnkeyedOperation> operations = {
      {"EncodeLine of an empty line", [](TDCP_blowfish& c) { c.EncodeLine(""); }},
      {"DecodeLine of an empty text", [](TDCP_blowfish& c) { c.DecodeLine(""); }},
      {"EncodeLine", [](TDCP_blowfish& c) { c.EncodeLine("hello"); }},
      {"EncipherBytes of 0", [](TDCP_blowfish& c) { c.EncipherBytes(buffer, buffer, 0); }},
      {"DecipherBytes of 0", [](TDCP_blowfish& c) { c.DecipherBytes(buffer, buffer, 0); }},
      {"EncipherCbc of 0", [](TDCP_blowfish& c) { c.EncipherCbc(buffer, buffer, 0); }},
      {"DecipherCbc of 0", [](TDCP_blowfish& c) { c.DecipherCbc(buffer, buffer, 0); }},
      {"EncipherCfb8 of 0", [](TDCP_blowfish& c) { c.EncipherCfb8(buffer, buffer, 0); }},
      {"DecipherCfb8 of 0", [](TDCP_blowfish& c) { c.DecipherCfb8(buffer, buffer, 0); }},
      {"EncipherCfbBlock of 0", [](TDCP_blowfish& c) { c.EncipherCfbBlock(buffer, buffer, 0); }},
      {"DecipherCfbBlock of 0", [](TDCP_blowfish& c) { c.DecipherCfbBlock(buffer, buffer, 0); }},
      {"EncipherOfb of 0", [](TDCP_blowfish& c) { c.EncipherOfb(buffer, buffer, 0); }},
      {"DecipherOfb of 0", [](TDCP_blowfish& c) { c.DecipherOfb(buffer, buffer, 0); }},
      {"EncipherCtr of 0", [](TDCP_blowfish& c) { c.EncipherCtr(buffer, buffer, 0); }},
      {"DecipherCtr of 0", [](TDCP_blowfish& c) { c.DecipherCtr(buffer, buffer, 0); }},
      {"EncipherBlock", [](TDCP_blowfish& c) { c.EncipherBlock(buffer, buffer); }},
      {"DecipherBlock", [](TDCP_blowfish& c) { c.DecipherBlock(buffer, buffer); }},
      {"RestartChain", [](TDCP_blowfish& c) { c.RestartChain(); }},
      {"SetStartVector", [](TDCP_blowfish& c) { c.SetStartVector(buffer); }},
      {"GetChainVector", [](TDCP_blowfish& c) { c.GetChainVector(buffer); }},
  };
  return operations;
}

TEST(CipherState, ANewCipherIsUnkeyedAndFilledWithFF) {
  const TDCP_blowfish cipher;
  ExpectWiped(cipher);
  EXPECT_EQ(cipher.CipherMode(), cmCBC);
}

TEST(CipherState, UnkeyedOperationsRaiseNotInitialized) {
  for (const UnkeyedOperation& operation : UnkeyedOperations()) {
    TDCP_blowfish fresh;
    ExpectFailure<EDCP_blockcipher>([&] { operation.run(fresh); }, kNotInitialized,
                                    std::string("new cipher: ") + operation.name);
    // A KeyedCipher is keyed as soon as it is constructed, so this shows that Wipe takes a usable
    // cipher back to refusing.
    KeyedCipher wiped;
    wiped.Wipe();
    ExpectFailure<EDCP_blockcipher>([&] { operation.run(wiped); }, kNotInitialized,
                                    std::string("wiped cipher: ") + operation.name);
  }
}

TEST(CipherState, WipeFillsKeyMaterialWithFFAndKeepsTheMode) {
  KeyedCipher cipher;
  // A mode other than the default cmCBC, so that keeping the mode can be told from resetting it.
  cipher.SetCipherMode(cmCFB8bit);
  // Moves the chain away from the start vector, so that Wipe meets a cipher that has been used.
  cipher.EncodeLine("move the chain");
  cipher.Wipe();
  ExpectWiped(cipher);
  EXPECT_EQ(cipher.CipherMode(), cmCFB8bit);
}

TEST(CipherState, DestroyingAKeyedCipherWipesItFirst) {
  // The object is built in raw storage that the test owns, with the alignment it needs, so its
  // bytes can still be read after the explicit destructor call.
  alignas(KeyedCipher) std::uint8_t storage[sizeof(KeyedCipher)];
  auto* cipher = new (storage) KeyedCipher;
  // Copied while the object is alive, as the pattern to look for once it is gone.
  const TDCP_blowfish::PArray schedule = cipher->P();
  cipher->~KeyedCipher();
  // The storage outlives the object; make the compiler read it as it now stands.
  asm volatile("" : : "r"(storage) : "memory");
  const auto* first = reinterpret_cast<const std::uint8_t*>(schedule.data());
  // std::search returns the end of the range when nothing matches, so equality with the end means
  // the key schedule is nowhere in the storage, at whatever offset.
  EXPECT_EQ(std::search(storage, storage + sizeof(storage), first, first + sizeof(schedule)),
            storage + sizeof(storage));
  const auto filled = std::count(storage, storage + sizeof(storage), 0xFF);
  // The 16 stands for the start and chain vectors of 8 bytes each. The count is a lower bound
  // because other bytes of the object may happen to be 0xFF too.
  EXPECT_GE(static_cast<std::size_t>(filled),
            sizeof(TDCP_blowfish::SBoxes) + sizeof(schedule) + 16);
}

TEST(CipherState, WipeOnAnUnkeyedCipherIsHarmless) {
  TDCP_blowfish cipher;
  cipher.Wipe();
  cipher.Wipe();
  ExpectWiped(cipher);
  cipher.KeyFromPassphrase(DataPassphrase, &TDCP_sha1::Create);
  // A new KeyedCipher gives the reference: after two wipes, keying has to lead to the same first
  // line, so nothing left by Wipe may influence later keying.
  EXPECT_EQ(cipher.EncodeLine("same line"), KeyedCipher().EncodeLine("same line"));
}

TEST(CipherState, KeyingAgainStartsOverFromTheSameStartVector) {
  KeyedCipher cipher;
  const auto startVector = cipher.StartVector();
  const std::string first = cipher.EncodeLine("what is a cat");
  // Without this second line the test would prove less: the chain has to stand somewhere else
  // before keying again is seen to bring it back.
  cipher.EncodeLine("the chain has moved on");
  cipher.KeyFromPassphrase(DataPassphrase, &TDCP_sha1::Create);
  EXPECT_EQ(cipher.StartVector(), startVector);
  EXPECT_EQ(cipher.ChainVector(), startVector);
  EXPECT_EQ(cipher.EncodeLine("what is a cat"), first);
}

TEST(CipherState, KeyFromPassphraseUsesTheSha1DigestAsA160BitKey) {
  for (std::string_view passphrase : {"", "Olvin", "a longer passphrase with more words in it"}) {
    TDCP_sha1 hash;
    hash.StartHash();
    hash.HashText(passphrase);
    std::array<std::uint8_t, 20> digest;
    hash.FinishHash(digest.data());
    TDCP_blowfish byDigest;
    // 160 bits are the 20 digest bytes. With no start vector given, the cipher settles its own,
    // and the comparison below shows that KeyFromPassphrase arrives at the same one.
    byDigest.SetKey(digest.data(), 160, nullptr);
    TDCP_blowfish byPassphrase;
    byPassphrase.KeyFromPassphrase(passphrase, &TDCP_sha1::Create);
    EXPECT_EQ(byPassphrase.P(), byDigest.P()) << "passphrase \"" << passphrase << '"';
    EXPECT_EQ(byPassphrase.StartVector(), byDigest.StartVector()) << '"' << passphrase << '"';
  }
}

struct KeySizeCase {
  std::uint32_t bits;
  bool accepted;
};

// 4 bits would pass the multiple-of-4 rule but hold no whole byte: refused here.
constexpr std::array<KeySizeCase, 9> kKeySizes = {{
    {0, false},
    {4, false},
    {8, true},
    {12, true},
    {160, true},
    {162, false},
    {448, true},
    {452, false},
    {0xFFFFFFFF, false},
}};

// 12 bits pass as a multiple of 4 with at least one whole byte, 162 fail the multiple, and 452
// exceed the maximum of 448. kKey has 56 bytes, enough for the largest accepted size.
TEST(CipherState, SetKeyTestsTheSize) {
  for (const KeySizeCase& c : kKeySizes) {
    const std::string label = std::to_string(c.bits) + " bits";
    // Already keyed before the call, so a refused size must also remove the old key: the cipher
    // ends up wiped and does not go on working with its former key.
    KeyedCipher cipher;
    if (c.accepted) {
      cipher.SetKey(kKey.data(), c.bits, nullptr);
      EXPECT_TRUE(cipher.IsKeyed()) << label;
    } else {
      ExpectFailure<EDCP_cipher>([&] { cipher.SetKey(kKey.data(), c.bits, nullptr); },
                                 "Invalid key size", label);
      ExpectWiped(cipher);
    }
  }
}

TEST(CipherState, SetKeyTakesAGivenStartVector) {
  const std::array<std::uint8_t, 8> vector = {8, 7, 6, 5, 4, 3, 2, 1};
  TDCP_blowfish cipher;
  cipher.SetKey(kKey.data(), 160, vector.data());
  EXPECT_EQ(cipher.StartVector(), vector);
  // GetChainVector writes 8 bytes to the caller's buffer. Directly after keying, the chain equals
  // the start vector.
  std::array<std::uint8_t, 8> chain;
  cipher.GetChainVector(chain.data());
  EXPECT_EQ(chain, vector);
}

// A hash of any size, whose digest is a fixed pattern; it can also fail on finishing.
template <int Bits, bool Fails = false>
class PatternHash : public TDCP_hash {
 public:
  // Has the form of a TDCP_hashclass, so the address of each instantiation's Create can be passed
  // where a hash class is wanted.
  static std::unique_ptr<TDCP_hash> Create() { return std::make_unique<PatternHash>(); }
  int HashBits() const override { return Bits; }
  void FinishHash(std::uint8_t* digest) override {
    if (Fails) throw std::runtime_error("hash fault");
    // The division drops odd bits: 162 bits fill 20 bytes, 452 fill 56, and 4 fill none.
    std::fill_n(digest, Bits / 8, 0x5A);
  }
};

struct HashClassCase {
  const char* name;
  TDCP_hashclass hashClass;
};

const std::array<HashClassCase, 4> kRefusedHashes = {{
    {"162-bit digest: key size not a multiple of 4", &PatternHash<162>::Create},
    {"general hash: size -1", &TDCP_hash::Create},
    {"4-bit digest: no whole key byte", &PatternHash<4>::Create},
    {"hash that fails", &PatternHash<160, true>::Create},
}};

// Each cipher starts out keyed, so a failure must cost it the old key as well. Even the
// std::runtime_error thrown by the hash has to reach the caller as EDCP_cipher with the common
// message.
TEST(CipherState, AnyFailureOfKeyFromPassphraseIsOneFailureAndLeavesTheCipherUnkeyed) {
  for (const HashClassCase& c : kRefusedHashes) {
    KeyedCipher cipher;
    ExpectFailure<EDCP_cipher>([&] { cipher.KeyFromPassphrase("secret", c.hashClass); }, kNoDigest,
                               c.name);
    ExpectWiped(cipher);
  }
}

TEST(CipherState, ADigestLongerThanTheLongestKeyIsCut) {
  TDCP_blowfish cipher;
  // SetKey refuses 452 bits, so the size must be cut to 448 before keying. The hash writes 452 / 8
  // = 56 bytes of 0x5A, exactly the key that byKey is given.
  cipher.KeyFromPassphrase("secret", &PatternHash<452>::Create);
  const std::array<std::uint8_t, 56> pattern = [] {
    std::array<std::uint8_t, 56> bytes;
    bytes.fill(0x5A);
    return bytes;
  }();
  TDCP_blowfish byKey;
  byKey.SetKey(pattern.data(), 448, nullptr);
  EXPECT_TRUE(cipher.IsKeyed());
  EXPECT_EQ(cipher.P(), byKey.P());
}

TEST(CipherState, Descriptors) {
  struct Case {
    const char* name;
    // A reference to the base class, so the calls below reach the overrides of the actual object.
    // The ciphers are declared before the loop and outlive the cases.
    const TDCP_blockcipher& cipher;
    int id;
    std::string_view algorithm;
    int maxKeySize;
    int blockSize;
  };
  const TDCP_blowfish blowfish;
  const TDCP_blockcipher64 blockcipher64;
  const TDCP_blockcipher blockcipher;
  // A class without an algorithm answers with -1 and an empty name; TDCP_blockcipher64 adds only
  // the block size.
  for (const Case& c : {Case{"TDCP_blowfish", blowfish, 5, "Blowfish", 448, 64},
                        Case{"TDCP_blockcipher64", blockcipher64, -1, "", -1, 64},
                        Case{"TDCP_blockcipher", blockcipher, -1, "", -1, -1}}) {
    EXPECT_EQ(c.cipher.Id(), c.id) << c.name;
    EXPECT_EQ(c.cipher.Algorithm(), c.algorithm) << c.name;
    EXPECT_EQ(c.cipher.MaxKeySize(), c.maxKeySize) << c.name;
    EXPECT_EQ(c.cipher.BlockSize(), c.blockSize) << c.name;
  }
  EXPECT_EQ(TDCP_cipher().MaxKeySize(), -1);
  EXPECT_TRUE(blowfish.RunSelfTest());
  EXPECT_FALSE(TDCP_cipher().RunSelfTest());
}

}  // namespace
}  // namespace olvin
