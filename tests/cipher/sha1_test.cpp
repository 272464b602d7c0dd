/*
 * Checks the SHA-1 hash by its results and by its life cycle. Digests are compared as upper-case
 * hex text, first for whole messages and then for one long message fed in pieces of several sizes.
 * The other tests follow the order of calls a hash needs: StartHash, then any amount of input,
 * then FinishHash or WipeHash, after which input is refused until the next StartHash. The last two
 * look at what a destroyed hash leaves in memory and at the descriptors of the class and its base.
 */
#include "cipher/sha1.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "cipher/dcp_exceptions.h"
#include "tests/cipher/test_support.h"

namespace olvin {
namespace {

using test::ExpectFailure;
using test::ToHex;

// Takes a hash the caller has started and fed, and leaves it unstarted, so a second call without
// another StartHash would raise.
std::string DigestOf(TDCP_sha1& hash) {
  std::array<std::uint8_t, TDCP_sha1::kDigestSize> digest;
  hash.FinishHash(digest.data());
  return ToHex(digest);
}

std::string DigestOf(std::string_view message) {
  TDCP_sha1 hash;
  hash.StartHash();
  hash.HashText(message);
  return DigestOf(hash);
}

struct DigestCase {
  std::string_view message;
  const char* digest;
};

// FIPS 180-1 appendices A and B, the empty message, and messages at the edges of the padding
// (55 bytes fit one block with the length, 56 and 64 need a second).
constexpr std::array<DigestCase, 6> kDigests = {{
    {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "C2DB330F6083854C99D4B5BFB6E8F29F201BE699"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
}};

TEST(Sha1, ReproducesKnownDigests) {
  for (const DigestCase& c : kDigests) {
    EXPECT_EQ(DigestOf(c.message), c.digest) << "message of " << c.message.size() << " bytes";
  }
}

constexpr const char* kMillionA = "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F";

// In one piece, and in pieces that end inside, at and just past a 64-byte block.
TEST(Sha1, MillionAInPiecesOfEverySize) {
  const std::string million(1000000, 'a');
  for (std::size_t piece :
       {std::size_t{1000000}, std::size_t{1}, std::size_t{3}, std::size_t{63}, std::size_t{64},
        std::size_t{65}, std::size_t{1000}, std::size_t{4097}}) {
    TDCP_sha1 hash;
    hash.StartHash();
    // Substr cuts the last piece to what is left: in pieces of 63 the million ends with a single
    // byte, since 15873 * 63 is 999999.
    for (std::size_t at = 0; at < million.size(); at += piece) {
      hash.HashText(std::string_view(million).substr(at, piece));
    }
    EXPECT_EQ(DigestOf(hash), kMillionA) << "pieces of " << piece;
  }
}

// Finished or wiped, a hash is unstarted and refuses work until it is started again.
TEST(Sha1, FinishingOrWipingLeavesTheHashUnstartedAndRefusingWork) {
  std::array<std::uint8_t, TDCP_sha1::kDigestSize> digest;
  // The two lambdas have different types; std::function lets them share one array and one loop.
  const std::pair<const char*, std::function<void(TDCP_sha1&)>> enders[] = {
      {"FinishHash", [&](TDCP_sha1& hash) { hash.FinishHash(digest.data()); }},
      {"WipeHash", [](TDCP_sha1& hash) { hash.WipeHash(); }},
  };
  for (const auto& [name, end] : enders) {
    TDCP_sha1 hash;
    hash.StartHash();
    hash.HashText("abc");
    end(hash);
    EXPECT_FALSE(hash.IsStarted()) << name;
    const std::uint8_t byte = 0;
    ExpectFailure<EDCP_hash>([&] { hash.FinishHash(digest.data()); }, "Hash not initialized",
                             std::string(name) + ", then FinishHash");
    ExpectFailure<EDCP_hash>([&] { hash.HashBytes(&byte, 1); }, "Hash not initialized",
                             std::string(name) + ", then HashBytes");
    // Even empty text must raise, so the check for a started hash may not be skipped when there is
    // nothing to add.
    ExpectFailure<EDCP_hash>([&] { hash.HashText(""); }, "Hash not initialized",
                             std::string(name) + ", then HashText");
  }
  ExpectFailure<EDCP_hash>([] { TDCP_sha1().HashText("abc"); }, "Hash not initialized",
                           "never started");
}

TEST(Sha1, StartingAgainForgetsEverythingBefore) {
  TDCP_sha1 hash;
  hash.StartHash();
  hash.HashText("something else entirely");
  // No FinishHash comes before this restart. The 23 bytes above fill less than one 64-byte block,
  // so a StartHash that kept pending input would change the digest.
  hash.StartHash();
  hash.HashText("abc");
  EXPECT_EQ(DigestOf(hash), kDigests[0].digest);
}

TEST(Sha1, DestroyingAStartedHashWipesItFirst) {
  // The object is built in a local array, so its bytes can still be read after the destructor has
  // run. The array must have the alignment of the class.
  alignas(TDCP_sha1) std::uint8_t storage[sizeof(TDCP_sha1)];
  auto* hash = new (storage) TDCP_sha1;
  hash->StartHash();
  // Eleven bytes do not complete a block, so no later input has overwritten them when the
  // destructor runs.
  const std::string_view secret = "passphrase!";
  hash->HashText(secret);
  hash->~TDCP_sha1();
  // The storage outlives the object; make the compiler read it as it now stands.
  asm volatile("" : : "r"(storage) : "memory");
  const std::string_view left(reinterpret_cast<const char*>(storage), sizeof(storage));
  EXPECT_EQ(left.find(secret), std::string_view::npos);
}

TEST(Sha1, DescriptorsAndSelfTest) {
  const TDCP_sha1 hash;
  EXPECT_EQ(hash.Id(), 2);
  EXPECT_EQ(hash.Algorithm(), "SHA1");
  EXPECT_EQ(hash.HashSize(), 160);
  EXPECT_TRUE(hash.RunSelfTest());
  // The base class names no algorithm: its id and size are -1, its name is empty and its self-test
  // reports false.
  const TDCP_hash general;
  EXPECT_EQ(general.Id(), -1);
  EXPECT_EQ(general.Algorithm(), "");
  EXPECT_EQ(general.HashSize(), -1);
  EXPECT_FALSE(general.RunSelfTest());
}

}  // namespace
}  // namespace olvin
